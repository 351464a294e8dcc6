// Readback practice in the page (?readback=on), through Chromium's fake microphone: espeak-ng
// reads the first clearance of CYBW back (in full, without its hold short, with a wrong runway,
// or "unable"), the player holds Space for as long as it speaks, and the game's verdict, in its
// log, is the one the readback deserves. The first push to talk opens the microphone, so the
// fake device plays its file from the start.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, describe, test} from 'node:test';
import {openPage, startBrowser, waitForState} from './harness.mjs';

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'holdshort-readback-'));

// `text` spoken by espeak-ng's low voice at an unhurried pace (the recogniser still mishears
// "via" in some of espeak-ng's voices: the readback table measures that), with half a second of
// silence before and six after (48 kHz, as a microphone gives it): Space is held until well into
// the silence after, so that a microphone slow to open (the first push to talk asks for it, and a
// loaded machine may take seconds) still hears the whole readback, and never the file again.
function readback(name, text) {
  const speech = path.join(scratch, `${name}-speech.wav`), file = path.join(scratch, `${name}.wav`);
  execFileSync('espeak-ng', ['-v', 'en-us+m3', '-p', '25', '-s', '130', '-w', speech, text]);
  execFileSync('sox', [speech, '-r', '48000', '-c', '1', '-b', '16', file, 'pad', '0.5', '6']);
  const seconds = Number(execFileSync('soxi', ['-D', file], {encoding: 'utf8'}));
  return {file, heldMs: (seconds - 1) * 1000};
}

// CYBW's first clearance: "Runway 17, taxi via Alpha, hold short runway 08"
const cases = [
  {name: 'complete', text: 'runway one seven, taxi via alpha, hold short runway zero eight', verdict: /Readback correct/},
  {name: 'no-hold-short', text: 'runway one seven, taxi via alpha', verdict: /You must read back: .*hold short/},
  {name: 'wrong-runway', text: 'runway one five, taxi via alpha, hold short runway zero eight',
   verdict: /You must read back: .*runway 17/i},
  // a known fault, kept in view: natively a lone "unable" is recorded, in the page it gets no verdict
  {name: 'unable', text: 'unable', verdict: /Unable recorded/, todo: 'a lone "unable" gets no verdict in the page'},
];

describe('readback practice in the page', () => {
  after(() => fs.rmSync(scratch, {recursive: true, force: true}));
  for (const {name, text, verdict, todo} of cases) {
    test(`${name}: "${text}"`, {todo}, async () => {
      const {file, heldMs} = readback(name, text);
      const session = await startBrowser(undefined,
          ['--use-fake-device-for-media-stream', `--use-file-for-fake-audio-capture=${file}`]);
      try {
        const visit = await openPage(session, '?scene=CYBW&readback=on');
        await visit.context.grantPermissions(['microphone']);
        await waitForState(visit.page, (s) => s.scene === 'CYBW' && s.elements.some((e) => e.name === 'Instruction' && e.text),
                           'CYBW with its clearance', 120000);
        await visit.page.waitForTimeout(6000); // the controller's clearance
        await visit.page.keyboard.down('Space');
        await visit.page.waitForTimeout(heldMs);
        await visit.page.keyboard.up('Space');
        const until = Date.now() + 20000;
        let line;
        while (!(line = visit.lines.find((l) => l.startsWith('readback: '))) && Date.now() < until) {
          await visit.page.waitForTimeout(100);
        }
        assert.ok(line, `a verdict; the log: ${visit.lines.slice(-10).join(' | ')}`);
        assert.match(line, verdict);
        visit.expectNoProblems();
        await visit.close();
      } finally {
        await session.close();
      }
    });
  }
});
