// Runs the workloads of bench_grid_formulas.cpp and bench_lookup_formulas.cpp with the npm package hyperformula (installed into
// bench/ by bench/run) and prints both engines' CPU times and their ratio.
// Usage: node bench/hyperformula_compare.js OUR_BENCHMARK_JSON...
'use strict';
const fs = require('fs');
const path = require('path');
const { HyperFormula } = require(path.join(__dirname, 'node_modules', 'hyperformula'));

const chainLength = 100000;
const longChainLength = 1000000;
const blockRows = 100000;
const blockCols = 10;
const tableRows = 2000;
const tableCols = 50;
const changesPerPass = 1000;
const options = { licenseKey: 'gpl-v3', maxRows: 1048576 };

function chainSheet(length = chainLength) {
  const rows = [[1]];
  for (let row = 1; row < length; ++row) rows.push([`=A${row}+1`]);
  return rows;
}

// Inputs in A, B and C; D to M hold =A{r}*B{r}+C{r-1} from the second row on.
function blockSheet() {
  const rows = [[0, 0, 0]];
  for (let row = 1; row <= blockRows; ++row) {
    const formula = `=A${row + 1}*B${row + 1}+C${row}`;
    rows.push([row % 7, row % 5, row % 3, ...Array(blockCols).fill(formula)]);
  }
  return rows;
}

function columnName(index) {
  let name = '';
  for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) name = String.fromCharCode(65 + ((n - 1) % 26)) + name;
  return name;
}

// Milliseconds of CPU time per run of work, over at least a second after a warm-up run.
function measure(work, setup = () => undefined) {
  work(setup());
  let runs = 0;
  let usedUs = 0;
  while (usedUs < 1e6 || runs < 3) {
    const input = setup();
    const start = process.cpuUsage();
    work(input);
    const used = process.cpuUsage(start);
    usedUs += used.user + used.system;
    ++runs;
  }
  return usedUs / 1000 / runs;
}

const chain = HyperFormula.buildFromArray(chainSheet(), options);
let head = 1;
const chainChange = measure(() => {
  for (let i = 0; i < 10; ++i) chain.setCellContents({ sheet: 0, col: 0, row: 0 }, [[++head]]);
}) / 10;
if (chain.getCellValue({ sheet: 0, col: 0, row: chainLength - 1 }) !== head + chainLength - 1) throw new Error('wrong chain');

const tableData = [];
for (let row = 0; row < tableRows; ++row) {
  const line = [];
  for (let col = 0; col < tableCols; ++col) line.push(row + col);
  line.push(`=SUM(A${row + 1}:${columnName(tableCols - 1)}${row + 1})`);
  line.push(row === 0 ? `=SUM(${columnName(tableCols)}1:${columnName(tableCols)}${tableRows})` : null);
  tableData.push(line);
}
const table = HyperFormula.buildFromArray(tableData, options);
let change = 0;
const tableChanges = measure(() => {
  for (let i = 0; i < changesPerPass; ++i, ++change)
    table.setCellContents({ sheet: 0, col: change % tableCols, row: (change * 7) % tableRows }, [[change]]);
  table.getCellValue({ sheet: 0, col: tableCols + 1, row: 0 });
});

const load = measure((rows) => HyperFormula.buildFromArray(rows, options), chainSheet);

// Milliseconds of CPU time of one run (the million-formula workloads take seconds each).
function measureOnce(work, input) {
  const start = process.cpuUsage();
  const result = work(input);
  const used = process.cpuUsage(start);
  return [(used.user + used.system) / 1000, result];
}
const [longLoad] = measureOnce((rows) => HyperFormula.buildFromArray(rows, options), chainSheet(longChainLength));
const [blockLoad, block] = measureOnce((rows) => HyperFormula.buildFromArray(rows, options), blockSheet());
let input = 0;
const blockChange = measure(() => {
  for (let i = 0; i < 10; ++i) block.setCellContents({ sheet: 0, col: 0, row: blockRows / 2 }, [[++input]]);
}) / 10;

// 100,000 rows of keys and values, keys in D with a VLOOKUP or a SUMIF each in E
// (bench_lookup_formulas.cpp): loaded and calculated once, then one key changed. hyperformula
// takes over a minute for 1,000 lookups and seconds per 10 conditional sums, so it runs the
// smaller counts of that benchmark.
const lookupRows = 100000;
const vlookupFormulas = 1000;
const sumifFormulas = 100;
const lookupKey = (row) => (row * 7919) % lookupRows;
function lookupSheet(formula, formulas) {
  const rows = [];
  for (let row = 0; row < lookupRows; ++row) {
    const line = [row, row * 2];
    if (row < formulas) line.push(null, lookupKey(row), formula(row + 1));
    rows.push(line);
  }
  return rows;
}
// hyperformula reads a bare FALSE as a defined name ("#NAME?"); FALSE() is the same logical.
const vlookup = (r) => `=VLOOKUP(D${r},$A$1:$B$${lookupRows},2,FALSE())`;
const sumif = (r) => `=SUMIF($A$1:$A$${lookupRows},D${r},$B$1:$B$${lookupRows})`;
function lookupChange(sheet, formulas) {
  let key = 0;
  const at = { sheet: 0, col: 3, row: formulas / 2 };
  const time = measure(() => {
    for (let i = 0; i < 10; ++i) sheet.setCellContents(at, [[(key = (key + 1) % lookupRows)]]);
  }) / 10;
  if (sheet.getCellValue({ sheet: 0, col: 4, row: formulas / 2 }) !== key * 2) throw new Error('wrong lookup');
  return time;
}
const [vlookupLoad, vlookupSheet] =
    measureOnce((rows) => HyperFormula.buildFromArray(rows, options), lookupSheet(vlookup, vlookupFormulas));
const vlookupChange = lookupChange(vlookupSheet, vlookupFormulas);
const [sumifLoad, sumifSheet] =
    measureOnce((rows) => HyperFormula.buildFromArray(rows, options), lookupSheet(sumif, sumifFormulas));
const sumifChange = lookupChange(sumifSheet, sumifFormulas);

const ours = process.argv.slice(2).flatMap((file) => JSON.parse(fs.readFileSync(file, 'utf8')).benchmarks);
const oursMs = (name) => {
  // A benchmark run a fixed number of times carries "/iterations:N" in its name.
  const bench = ours.find((b) => b.name === name || b.name.startsWith(`${name}/iterations:`));
  if (!bench) throw new Error(`${name} missing from ${process.argv.slice(2).join(', ')}`);
  const perMs = { ns: 1e6, us: 1e3, ms: 1, s: 1e-3 }[bench.time_unit];
  return bench.cpu_time / perMs;
};
const version = require(path.join(__dirname, 'node_modules', 'hyperformula', 'package.json')).version;
console.log(`CPU time, vela against hyperformula ${version}`);
for (const [what, name, theirs] of [
  [`(1) change the head of a ${chainLength}-formula chain`, 'BM_ChainChangeHead', chainChange],
  [`(2) ${changesPerPass} single changes in ${tableRows}x${tableCols} numbers with row sums and a total`,
    'BM_TableThousandChanges', tableChanges],
  [`(3) load a ${chainLength}-formula chain (compile and first calculation)`, 'BM_LoadChain', load],
  [`(4) load a ${longChainLength}-formula chain (compile and first calculation)`, 'BM_LoadMillionChain', longLoad],
  [`(5) load a ${blockRows}x${blockCols} formula block (compile and first calculation)`,
    ['BM_BlockLoad', 'BM_BlockFirstCalc'], blockLoad],
  [`(6) change one input of the ${blockRows}x${blockCols} formula block`, 'BM_BlockChangeInput', blockChange],
  [`(7) load ${vlookupFormulas} VLOOKUPs over ${lookupRows} rows (compile and first calculation)`,
    `BM_VLookupLoad/${vlookupFormulas}`, vlookupLoad],
  [`(8) change the key of one of ${vlookupFormulas} VLOOKUPs`, `BM_VLookupChangeKey/${vlookupFormulas}`, vlookupChange],
  [`(9) load ${sumifFormulas} SUMIFs over ${lookupRows} rows (compile and first calculation)`,
    `BM_SumIfLoad/${sumifFormulas}`, sumifLoad],
  [`(10) change the key of one of ${sumifFormulas} SUMIFs`, `BM_SumIfChangeKey/${sumifFormulas}`, sumifChange],
]) {
  const mine = [].concat(name).reduce((sum, one) => sum + oursMs(one), 0);
  console.log(`${what}: vela ${mine.toFixed(3)} ms, hyperformula ${theirs.toFixed(3)} ms, ` +
              `${(theirs / mine).toFixed(1)}x faster`);
}
