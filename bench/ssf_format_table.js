// Formats the table of bench_number_format.cpp with the npm package ssf (installed into bench/ by
// bench/run) and compares the time per value with the figure of our own benchmark.
// Usage: node bench/ssf_format_table.js OUR_BENCHMARK_JSON
'use strict';
const fs = require('fs');
const path = require('path');
const SSF = require(path.join(__dirname, 'node_modules', 'ssf'));

// The table is read from the C++ source, so both sides always format the same values.
const source = fs.readFileSync(path.join(__dirname, 'bench_number_format.cpp'), 'utf8');
function arrayBody(name) {
  const match = source.match(new RegExp(`${name} = \\{([\\s\\S]*?)\\};`));
  if (!match) throw new Error(`table ${name} not found in bench_number_format.cpp`);
  return match[1];
}
const formats = [...arrayBody('Formats').matchAll(/u"((?:[^"\\]|\\.)*)"/g)].map((m) => m[1].replace(/\\(.)/g, '$1'));
const values = arrayBody('Values').split(',').map((text) => text.trim()).filter((text) => text !== '').map(Number);

// ssf refuses a bare full-width currency sign; escaped, it shows the same text.
const ssfFormats = formats.map((format) => format.replace(/￥/g, '\\￥'));

function formatTable() {
  let length = 0;
  for (const format of ssfFormats) for (const value of values) length += SSF.format(format, value).length;
  return length;
}

// Warm up the JIT and ssf's own format cache, then time whole passes for about two seconds of
// CPU time (the figure Google Benchmark reports for our side, so a busy machine skews neither).
for (let i = 0; i < 2000; ++i) formatTable();
let passes = 0;
const start = process.cpuUsage();
let elapsedUs = 0;
while (elapsedUs < 2e6) {
  for (let i = 0; i < 200; ++i) formatTable();
  passes += 200;
  const used = process.cpuUsage(start);
  elapsedUs = used.user + used.system;
}
const ssfNs = (elapsedUs * 1000) / (passes * formats.length * values.length);

const ours = JSON.parse(fs.readFileSync(process.argv[2], 'utf8')).benchmarks;
const version = require(path.join(__dirname, 'node_modules', 'ssf', 'package.json')).version;
console.log(`table: ${formats.length} formats x ${values.length} values, CPU time per value`);
console.log(`ssf ${version}: ${ssfNs.toFixed(1)} ns`);
for (const [name, what] of [
  ['BM_FormatTable', 'FormatNumberValue (a new result string per value)'],
  ['BM_StyleFormatTable', 'TGdGridStyle::FormatValue (into a reused text)'],
]) {
  const bench = ours.find((b) => b.name === name);
  const ns = bench.seconds_per_value * 1e9;
  console.log(`vela ${what}: ${ns.toFixed(1)} ns, ${bench.allocs_per_value.toFixed(2)} heap allocations per value, ` +
              `${(ssfNs / ns).toFixed(1)}x faster than ssf`);
}
