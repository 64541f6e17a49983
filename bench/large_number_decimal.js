// The operations of LargeNumberBench on the same values, in the JavaScript big-number library
// break_infinity.js, timed in the same run by bench/LargeNumberVsDecimal.sh. Prints one JSON
// object: operation -> median nanoseconds per operation.
'use strict';
const Decimal = require(process.argv[2]);

const gold = new Decimal('123456789012345');
const reward = new Decimal('987654321987');
const price = new Decimal('960999123');
const other = gold.add(1);
const shown = new Decimal('1234567890');
const record = JSON.stringify(gold);
let sink = 0;

const ops = {
    Addition: () => { sink += gold.add(reward).exponent; },
    AdditionOfInt: () => { sink += gold.add(123456789).exponent; },
    Subtraction: () => { sink += gold.sub(reward).exponent; },
    Multiplication: () => { sink += price.mul(76).exponent; },
    Compare: () => { sink += gold.cmp(other); },
    ToText: () => { sink += shown.toString().length; },
    ParseDigitText: () => { sink += new Decimal('1500000000000000000000').exponent; },
    RecordWrite: () => { sink += JSON.stringify(gold).length; },
    RecordRead: () => { sink += new Decimal(JSON.parse(record)).exponent; },
};

function time(fn, n) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < n; ++i) fn();
    return Number(process.hrtime.bigint() - start) / n;
}

const out = {};
for (const [name, fn] of Object.entries(ops)) {
    time(fn, 200000);  // warm-up: let the JIT compile it
    const runs = [];
    for (let r = 0; r < 7; ++r) runs.push(time(fn, 1000000));
    runs.sort((a, b) => a - b);
    out[name] = runs[3];
}
out.sink = sink;
console.log(JSON.stringify(out));
