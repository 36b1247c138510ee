// The hyperformula side of bench/formula_process_compare.py: reads a tab-separated file (a field
// starting with "=" is a formula, a number field a number), calculates it with the npm package
// hyperformula (installed into bench/ by bench/run) and prints every cell's value, tab-separated.
// Usage: node bench/hyperformula_calc.js FILE.txt
'use strict';
const fs = require('fs');
const path = require('path');
const { HyperFormula } = require(path.join(__dirname, 'node_modules', 'hyperformula'));

const rows = fs.readFileSync(process.argv[2], 'utf8').split('\n');
if (rows[rows.length - 1] === '') rows.pop();
const sheet = rows.map((line) => line.split('\t').map((field) => {
  if (field === '') return null;
  const number = Number(field);
  return field[0] !== '=' && !Number.isNaN(number) ? number : field;
}));
const engine = HyperFormula.buildFromArray(sheet, { licenseKey: 'gpl-v3', maxRows: 1048576 });
const values = engine.getSheetValues(0);
const out = [];
for (const line of values) out.push(line.map((value) => (value === null ? '' : String(value))).join('\t'));
process.stdout.write(out.join('\n') + '\n');
