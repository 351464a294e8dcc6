// The page's frame benchmark in Chromium: index.html?bench=N&scene=SCENE, its result line.
//
//   node bench.mjs [SCENE] [FRAMES] [--gl]
//
// WebGL2 runs on SwiftShader, as in the tests; --gl draws with ANGLE over the system's OpenGL
// instead (under Xvfb that is Mesa llvmpipe, the desktop build's renderer on this machine).
import {openPage, startBrowser} from './harness.mjs';

const args = process.argv.slice(2);
const gl = args.includes('--gl');
const [scene = 'CYBW', frames = '600'] = args.filter((a) => !a.startsWith('--'));
const session = await startBrowser(gl ? ['--use-angle=gl', '--ignore-gpu-blocklist'] : undefined);
try {
  const visit = await openPage(session, `?bench=${frames}&scene=${scene}`);
  await visit.page.waitForFunction(() => /frames \d+: median/.test(document.getElementById('log').textContent),
                                   null, {timeout: 600000, polling: 500});
  console.log(await visit.page.textContent('#log'));
  await visit.close();
} finally {
  await session.close();
}
