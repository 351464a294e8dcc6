// The page's microphone through Chromium's fake capture device, which plays a WAV made here: the
// game gets it at 16 kHz with its level kept and nothing above 8 kHz folded into the speech band;
// a refused permission or a machine without a microphone is said in plain words.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {openPage, startBrowser, waitForState} from './harness.mjs';

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'holdshort-microphone-'));
// 1 kHz and 11 kHz at 0.3 each, at 48 kHz: at 16 kHz the second would fold to 5 kHz
const toneWav = path.join(scratch, 'tones.wav');
execFileSync('sox', ['-n', '-r', '48000', '-c', '1', '-b', '16', toneWav, 'synth', '4', 'sine', '1000', 'sine', '11000',
                     'remix', '1v0.3,2v0.3']);
const fakeMicrophone = (wav) => ['--use-fake-device-for-media-stream', `--use-file-for-fake-audio-capture=${wav}`];

// The amplitude of the `hz` component of `samples` at `rate` (Goertzel).
function amplitude(samples, rate, hz) {
  const w = (2 * Math.PI * hz) / rate, c = 2 * Math.cos(w);
  let s1 = 0, s2 = 0;
  for (const x of samples) [s1, s2] = [x + c * s1 - s2, s1];
  return (2 * Math.sqrt(s1 * s1 + s2 * s2 - c * s1 * s2)) / samples.length;
}

// What the page's microphone says after the game asks for it: its state and problem.
const askMicrophone = (page) => page.evaluate(async () => {
  const microphone = Module.page.microphone;
  microphone.request();
  while (microphone.state === 'asking') await new Promise((resolve) => setTimeout(resolve, 50));
  return {state: microphone.state, problem: microphone.problem};
});

const menuShown = (visit) => waitForState(visit.page, (s) => s.started && s.scene === 'Menu', 'the menu');

describe('the microphone', () => {
  let session;
  before(async () => {
    session = await startBrowser(undefined, fakeMicrophone(toneWav));
  });
  after(async () => {
    await session?.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  });

  test('captures at 16 kHz, band-limited, at the level played', async () => {
    const visit = await openPage(session, '');
    await visit.context.grantPermissions(['microphone']);
    await menuShown(visit);
    assert.deepEqual(await askMicrophone(visit.page), {state: 'ready', problem: ''});
    const {samples, seconds} = await visit.page.evaluate(async () => {
      const microphone = Module.page.microphone;
      microphone.begin();
      const start = performance.now();
      const taken = [];
      await new Promise((resolve) => setTimeout(resolve, 300));
      microphone.take(); // past the capture's first moments
      const from = performance.now();
      while (performance.now() - from < 2000) {
        await new Promise((resolve) => setTimeout(resolve, 100));
        taken.push(...microphone.take());
      }
      const seconds = (performance.now() - from) / 1000;
      microphone.end();
      return {samples: taken, seconds, start};
    });
    const rate = samples.length / seconds;
    assert.ok(Math.abs(rate - 16000) < 800, `about 16000 samples a second, not ${rate.toFixed(0)}`);
    const kept = amplitude(samples, 16000, 1000), folded = amplitude(samples, 16000, 5000);
    assert.ok(Math.abs(kept - 0.3) < 0.03, `the 1 kHz tone keeps its level 0.3: ${kept.toFixed(3)}`);
    assert.ok(folded < 0.003, `the 11 kHz tone does not fold to 5 kHz: ${folded.toFixed(4)}`);
    // once ended, nothing more arrives
    const late = await visit.page.evaluate(async () => {
      await new Promise((resolve) => setTimeout(resolve, 200));
      return Module.page.microphone.take().length;
    });
    assert.equal(late, 0);
    visit.expectNoProblems();
    await visit.close();
  });

  test('a refused permission is said, and the microphone stays off', async () => {
    const visit = await openPage(session, '');
    await menuShown(visit);
    const answer = await askMicrophone(visit.page);
    assert.equal(answer.state, 'refused');
    assert.match(answer.problem, /does not let the page use the microphone/);
    visit.expectNoProblems();
    await visit.close();
  });
});

describe('a machine without a microphone', () => {
  test('is said in plain words', async () => {
    const session = await startBrowser();
    try {
      const visit = await openPage(session, '');
      await visit.context.grantPermissions(['microphone']);
      await menuShown(visit);
      assert.deepEqual(await askMicrophone(visit.page), {state: 'refused', problem: 'No microphone was found'});
      visit.expectNoProblems();
      await visit.close();
    } finally {
      await session.close();
    }
  });
});
