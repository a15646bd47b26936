// Reads lines of JSON [input, base-or-null] and writes, line for line, the JSON href that Node's
// built-in URL parser gives, or null where it throws.
'use strict';
const fs = require('fs');
const [, , inputPath, outputPath] = process.argv;
const lines = fs.readFileSync(inputPath, 'utf8').split('\n').filter((line) => line.length > 0);
const results = lines.map((line) => {
  const [input, base] = JSON.parse(line);
  try {
    return JSON.stringify(new URL(input, base ?? undefined).href);
  } catch {
    return 'null';
  }
});
fs.writeFileSync(outputPath, results.join('\n') + '\n');
