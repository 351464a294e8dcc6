// The page's speech recogniser (pocketsphinx built with emscripten, run by node) on readbacks that
// espeak-ng speaks in a low and a high voice, with the page's cut model and the game's readback
// dictionary: against a small grammar it hears each phrase exactly; a file that is no WAV, or a
// grammar with a word the dictionary lacks, is refused with the reason.
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, describe, test} from 'node:test';
import {pageRoot} from './harness.mjs';

const tool = path.join(pageRoot, 'holdshort-recognise.js');
const model = path.join(pageRoot, 'speech-model');
// the game's readback dictionary, made by the host build whose assets the page packs (scripts/web)
const dictionary = path.resolve(pageRoot, '..', process.env.HOLDSHORT_PRESET || 'release', 'assets/readback/readback.dict');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'holdshort-recognise-'));

const grammar = path.join(scratch, 'small.jsgf');
fs.writeFileSync(grammar, `#JSGF V1.0;
grammar small;
<digit> = zero | one | two | three | four | five | six | seven | eight | nine;
<letter> = alpha | bravo | charlie | delta | echo;
public <readback> = taxi via <letter>+ | hold short runway <digit> <digit> | cross runway <digit> <digit>;
`);

// `text` spoken by espeak-ng's `voice` into a WAV of its own (22 kHz: the tool converts it).
function spoken(text, voice) {
  const file = path.join(scratch, `${voice}-${text.replaceAll(' ', '-')}.wav`);
  execFileSync('espeak-ng', ['-v', voice, '-s', '150', '-w', file, text]);
  return file;
}

function recognise(args) {
  const run = spawnSync('node', [tool, '--model', model, '--dictionary', dictionary, ...args], {encoding: 'utf8'});
  return {status: run.status, stdout: run.stdout, stderr: run.stderr};
}

const heardOf = (line) => line.match(/: "(.*)" confidence/)[1];

describe('the page\'s recogniser', () => {
  after(() => fs.rmSync(scratch, {recursive: true, force: true}));

  const phrases = ['taxi via alpha', 'taxi via bravo charlie', 'hold short runway two six', 'cross runway one five'];
  for (const voice of ['en-us', 'en-us+f2']) { // a man's voice and a woman's
    test(`hears ${voice} read back`, () => {
      const files = phrases.map((text) => spoken(text, voice));
      const run = recognise(['--grammar', grammar, ...files]);
      assert.equal(run.status, 0, run.stderr);
      assert.deepEqual(run.stdout.trim().split('\n').map(heardOf), phrases);
    });
  }

  test('refuses what it cannot use, saying why', () => {
    const notWav = path.join(scratch, 'not.wav');
    fs.writeFileSync(notWav, 'not a sound');
    const unknown = path.join(scratch, 'unknown.jsgf');
    fs.writeFileSync(unknown, '#JSGF V1.0;\ngrammar unknown;\npublic <s> = taxi via zanzibar;\n');
    const cases = [
      {args: [notWav], status: 2, says: /not\.wav: /},
      {args: ['--grammar', unknown, spoken('taxi', 'en-us')], status: 2, says: /unknown\.jsgf: the recogniser refuses/},
      {args: ['--grammar', path.join(scratch, 'missing.jsgf'), notWav], status: 2, says: /cannot read .*missing\.jsgf/},
    ];
    for (const {args, status, says} of cases) {
      const run = recognise(args);
      assert.equal(run.status, status, `${args.join(' ')}: ${run.stderr}`);
      assert.match(run.stderr, says);
    }
  });
});
