// Times crossword-layout-generator (npm) on the word sets our level benchmark lays out:
// node peer.js WORDSETS.json [MODULE_DIR]. Prints the median and 90th percentile per layout.
"use strict";
const fs = require("fs");
const path = require("path");

const sets = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const moduleDir = process.argv[3] || __dirname;
const clg = require(path.join(moduleDir, "node_modules", "crossword-layout-generator"));

// The package prints its scoring as it works; that is not part of the layout being timed.
const quiet = () => {};
const log = console.log;

const times = [];
let unplaced = 0;
for (const words of sets) {
  const input = words.map((answer) => ({ clue: "", answer: answer.toLowerCase() }));
  console.log = quiet;
  const start = process.hrtime.bigint();
  const layout = clg.generateLayout(input);
  times.push(Number(process.hrtime.bigint() - start) / 1000);
  console.log = log;
  unplaced += layout.result.filter((w) => w.orientation === "none").length;
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
const p90 = times[Math.floor((times.length * 9) / 10)];
console.log(`crossword-layout-generator: ${times.length} layouts, median ${median.toFixed(1)} us, ` +
            `p90 ${p90.toFixed(1)} us, ${unplaced} words left unplaced`);
