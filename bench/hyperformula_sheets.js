// Runs the workloads of bench_sheets.cpp with the npm package hyperformula (installed into bench/
// by bench/run) and prints both engines' CPU times (medians of three) and their ratio, with the
// single-sheet chain of bench_grid_formulas.cpp beside the cross-sheet one.
// Usage: node bench/hyperformula_sheets.js SHEETS_JSON GRID_FORMULAS_JSON
'use strict';
const fs = require('fs');
const path = require('path');
const { HyperFormula } = require(path.join(__dirname, 'node_modules', 'hyperformula'));

const sheetCount = 20;
const chainLength = 100000;
const chainRows = chainLength / sheetCount;
const columnRows = 5000;
const changesPerPass = 1000;
const readers = 100000;
const options = { licenseKey: 'gpl-v3', maxRows: 1048576 };
const sheetName = (k) => `Sheet${k + 1}`;

function emptySheets(rows) {
  const sheets = {};
  for (let k = 0; k < sheetCount; ++k) sheets[sheetName(k)] = Array.from({ length: rows }, () => []);
  return sheets;
}

// Link i stands on sheet i % 20, row i / 20, and reads link i - 1.
function chainSheets() {
  const sheets = emptySheets(chainRows);
  sheets.Sheet1[0][0] = 1;
  for (let i = 1; i < chainLength; ++i) {
    const k = i % sheetCount;
    const row = Math.floor(i / sheetCount);
    const from = k === 0 ? sheetCount - 1 : k - 1;
    const fromRow = k === 0 ? row - 1 : row;
    sheets[sheetName(k)][row][0] = `=${sheetName(from)}!A${fromRow + 1}+1`;
  }
  return sheets;
}

function columnSheets() {
  const sheets = emptySheets(columnRows);
  let total = '=0';
  for (let k = 0; k < sheetCount; ++k) {
    const rows = sheets[sheetName(k)];
    for (let row = 0; row < columnRows; ++row) rows[row][0] = (row % 10) + k;
    rows[0][1] = `=SUM(${sheetName(k === 0 ? sheetCount - 1 : k - 1)}!A1:A${columnRows})`;
    total += `+${sheetName(k)}!B1`;
  }
  sheets.Sheet1[0][2] = total;
  return sheets;
}

function readerSheets() {
  const sheets = { Sheet1: [], Sheet2: [] };
  for (let row = 0; row < readers; ++row) {
    sheets.Sheet1.push([row]);
    sheets.Sheet2.push([`=Sheet1!A${row + 1}*2`]);
  }
  for (let k = 2; k < sheetCount; ++k) sheets[sheetName(k)] = [[]];
  return sheets;
}

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
// Milliseconds of CPU time of one run of work on what setup makes (setup not counted); the
// median of three.
function measure(work, setup = () => undefined) {
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const input = setup();
    const start = process.cpuUsage();
    work(input);
    const used = process.cpuUsage(start);
    times.push((used.user + used.system) / 1000);
  }
  return median(times);
}

const build = (sheets) => HyperFormula.buildFromSheets(sheets, options);
const chain = build(chainSheets());
const last = { sheet: chain.getSheetId(sheetName((chainLength - 1) % sheetCount)), col: 0, row: chainRows - 1 };
let head = 1;
const chainChange = measure(() => chain.setCellContents({ sheet: chain.getSheetId('Sheet1'), col: 0, row: 0 }, [[++head]]));
if (chain.getCellValue(last) !== head + chainLength - 1) throw new Error('wrong chain');

const columns = build(columnSheets());
let change = 0;
const columnChanges = measure(() => {
  for (let i = 0; i < changesPerPass; ++i, ++change)
    columns.setCellContents({ sheet: columns.getSheetId(sheetName(change % sheetCount)), col: 0, row: (change * 7) % columnRows }, [[change]]);
  columns.getCellValue({ sheet: columns.getSheetId('Sheet1'), col: 2, row: 0 });
});

const load = measure(build, chainSheets);

const renamed = build(readerSheets());
let n = 0;
const rename = measure(() => renamed.renameSheet(renamed.getSheetId(renamed.getSheetNames()[0]), `收入${++n}`));
const remove = measure((book) => book.removeSheet(book.getSheetId('Sheet1')), () => build(readerSheets()));

const ours = process.argv.slice(2).flatMap((file) => JSON.parse(fs.readFileSync(file, 'utf8')).benchmarks);
// The median of the repetitions when the run repeated, else the one figure.
const oursMs = (name) => {
  const bench = ours.find((b) => b.name === `${name}_median`) || ours.find((b) => b.name === name);
  if (!bench) throw new Error(`${name} missing from ${process.argv.slice(2).join(', ')}`);
  const perMs = { ns: 1e6, us: 1e3, ms: 1, s: 1e-3 }[bench.time_unit];
  return bench.cpu_time / perMs;
};
// Milliseconds with three decimals, or two significant digits below a hundredth.
const ms = (value) => (value < 0.01 ? value.toPrecision(2) : value.toFixed(3));
const version = require(path.join(__dirname, 'node_modules', 'hyperformula', 'package.json')).version;
console.log(`CPU time in ms on ${sheetCount} sheets, medians of three, vela against hyperformula ${version}`);
for (const [what, name, theirs] of [
  [`(1) change the head of a ${chainLength}-formula chain across the sheets`, 'BM_SheetsChainChangeHead', chainChange],
  [`(2) ${changesPerPass} single changes in ${sheetCount}x${columnRows} numbers, each sheet summing the previous`,
    'BM_SheetsColumnSumsThousandChanges', columnChanges],
  [`(3) load the ${chainLength}-formula chain (compile and first calculation)`, 'BM_SheetsLoadChain', load],
  [`rename a sheet ${readers} formulas read`, `BM_SheetsRenameReferenced/${readers}`, rename],
  [`delete a sheet ${readers} formulas read`, `BM_SheetsDeleteReferenced/${readers}`, remove],
]) {
  const mine = oursMs(name);
  console.log(`${what}: vela ${ms(mine)}   hyperformula ${ms(theirs)}   ${(theirs / mine).toFixed(1)}x`);
}
const single = oursMs('BM_ChainChangeHead');
const across = oursMs('BM_SheetsChainChangeHead');
console.log(`chain head change across ${sheetCount} sheets ${across.toFixed(3)} against one sheet ${single.toFixed(3)}: ` +
            `${(across / single).toFixed(2)}x`);
const small = oursMs(`BM_SheetsDeleteReferenced/${readers / 10}`);
const large = oursMs(`BM_SheetsDeleteReferenced/${readers}`);
console.log(`sheet deletion with ${readers / 10} readers ${small.toFixed(3)}, with ${readers} ${large.toFixed(3)}: ` +
            `${(large / small).toFixed(1)}x for 10x the readers`);
const renameSmall = oursMs(`BM_SheetsRenameReferenced/${readers / 10}`);
const renameLarge = oursMs(`BM_SheetsRenameReferenced/${readers}`);
console.log(`sheet rename with ${readers / 10} readers ${ms(renameSmall)}, with ${readers} ${ms(renameLarge)}`);
