// The browser build played in headless Chromium against the desktop build:
//  1. the first levels played by the autopilot print the same lines as the desktop's for the seed;
//  2. a screenshot taken mid-level shows the level (not a blank or an error page);
//  3. the browser closed and opened again on the same profile continues the saved progress,
//     as the desktop does from the same saves, and with every save file spoilt both recover
//     from the backups alike;
//  4. a player's visit waits for a tap, and the tap starts the game.
// usage: node web_test.js <page folder> <desktop crowdlock> <output folder>
// Settings: CROWDLOCK_CHROMIUM (the browser; default: chromium on PATH), CROWDLOCK_WEB_SEED (1),
// CROWDLOCK_WEB_LEVELS (3).
'use strict';
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [pageDir, desktopGame, outDir] = process.argv.slice(2);
if (!pageDir || !desktopGame || !outDir) {
  console.error('usage: node web_test.js <page folder> <desktop crowdlock> <output folder>');
  process.exit(2);
}
const seed = process.env.CROWDLOCK_WEB_SEED || '1';
const levels = Number(process.env.CROWDLOCK_WEB_LEVELS || '3');
const levelTimeoutMs = 120000;  // one level in software rendering takes about 10 s
fs.mkdirSync(outDir, { recursive: true });

let passed = 0, failed = 0;
let run1Starts = 0;  // level starts seen in the first run
function check(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${name}${detail ? ' (' + detail + ')' : ''}`);
}

function findChromium() {
  if (process.env.CROWDLOCK_CHROMIUM) return process.env.CROWDLOCK_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      try { fs.accessSync(candidate, fs.constants.X_OK); return candidate; } catch (e) { /* next */ }
    }
  }
  throw new Error('no chromium on PATH (set CROWDLOCK_CHROMIUM)');
}

// A static server for the page on 127.0.0.1 at a free port.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403); return res.end(); }
    fs.readFile(file, (error, body) => {
      if (error) { res.writeHead(404); return res.end(); }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function desktopLines(dataDir, count) {
  const out = execFileSync(desktopGame, ['--headless', '--autoplay', '--levels', String(count), '--seed', seed,
                                         '--data-dir', dataDir],
                           { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'offscreen' },
                             stdio: ['ignore', 'pipe', 'ignore'] }).toString();
  return out.split('\n').filter((l) => l.startsWith('{'));
}

async function launch(profile) {
  // The flags keep Chromium off the network (nothing but 127.0.0.1 is reachable) and on its
  // software WebGL renderer.
  return chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true,
    viewport: { width: 540, height: 960 }, deviceScaleFactor: 1,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
           '--disable-default-apps', '--mute-audio'],
  });
}

// Opens the page with `query` and collects the autopilot's lines until the game ends.
async function play(context, base, query, { onLine, onEvent } = {}) {
  const page = context.pages()[0] || await context.newPage();
  const run = { lines: [], errors: [], exitCode: null, firstFrameMs: null, page };
  let finish;
  const ended = new Promise((resolve) => { finish = resolve; });
  page.on('console', async (message) => {
    const text = message.text();
    if (message.type() === 'log' && text.startsWith('{')) {
      run.lines.push(text);
      if (onLine) await onLine(page, text);
    } else if (text.startsWith('crowdlock: exited with code ')) {
      run.exitCode = Number(text.slice('crowdlock: exited with code '.length));
      finish();
    } else if (text.startsWith('crowdlock: first frame ')) {
      run.firstFrameMs = parseInt(text.slice('crowdlock: first frame '.length), 10);
    } else if (text.startsWith('[error]')) {
      run.errors.push(text);
    }
    if (onEvent && text.startsWith('[info] Send event ')) await onEvent(page, text.slice(18));
  });
  page.on('pageerror', (error) => { run.errors.push('page error: ' + error.message); finish(); });
  await page.goto(base + query);
  const timer = new Promise((resolve) => setTimeout(resolve, levelTimeoutMs * Math.max(levels, 1)));
  await Promise.race([ended, timer]);
  // The last saves reach IndexedDB a moment after the game ends; closing the browser sooner
  // would test the race, not the game.
  await page.waitForFunction(() => window.Module && !window.Module.savesPending(), null, { timeout: 30000 })
    .catch(() => run.errors.push('the saves were still being written to the browser storage after 30 s'));
  return run;
}

// How much of a screenshot is one colour, and how many colours it has (6 bits a channel).
async function pictureStats(context, png) {
  const page = await context.newPage();
  const stats = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width; canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, canvas.width, canvas.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = ((pixels[i] >> 2) << 12) | ((pixels[i + 1] >> 2) << 6) | (pixels[i + 2] >> 2);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    let top = 0;
    counts.forEach((n) => { if (n > top) top = n; });
    return { colours: counts.size, topShare: top / (pixels.length / 4) };
  }, png.toString('base64'));
  await page.close();
  return stats;
}

(async () => {
  const started = Date.now();
  const server = await serve(pageDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'crowdlock-web-test-'));
  const profile = path.join(work, 'profile');
  try {
    const desktopData = path.join(work, 'desktop');
    const expected = desktopLines(desktopData, levels);
    check(`the desktop build plays ${levels} levels`, expected.length === levels, `${expected.length} lines`);

    // 1 and 2: the levels in the browser, with a screenshot in the middle of the second.
    let context = await launch(profile);
    let midShot = null, winShot = null;
    const run = await play(context, base, `?autoplay&levels=${levels}&seed=${seed}`, {
      onEvent: async (page, event) => {
        if (event === 'level_start' && run1Starts++ === 1) {
          await page.waitForTimeout(2500);
          midShot = await page.screenshot({ path: path.join(outDir, 'level-mid-play.png') });
        } else if (event === 'level_finish' && !winShot) {
          await page.waitForTimeout(2500);
          winShot = await page.screenshot({ path: path.join(outDir, 'win-screen.png') });
        }
      },
    });
    check('the browser run ends with code 0', run.exitCode === 0,
          run.exitCode === null ? 'it did not end in time' : `code ${run.exitCode}`);
    check('no errors in the page', run.errors.length === 0, run.errors.slice(0, 5).join(' | '));
    check(`the browser's lines are the desktop's for seed ${seed}`,
          JSON.stringify(run.lines) === JSON.stringify(expected),
          `${run.lines.length} lines` +
          (JSON.stringify(run.lines) === JSON.stringify(expected) ? ''
            : `\nbrowser:\n${run.lines.join('\n')}\ndesktop:\n${expected.join('\n')}`));
    if (run.firstFrameMs !== null) console.log(`first frame: ${run.firstFrameMs} ms after the page opened`);
    const coverShown = await run.page.evaluate(() => !document.getElementById('cover').classList.contains('gone'));
    check('the page shows no error cover', !coverShown);
    if (midShot) {
      const stats = await pictureStats(context, midShot);
      check('the mid-level screenshot shows the level',
            stats.colours >= 64 && stats.topShare < 0.9,
            `${stats.colours} colours, the commonest covers ${(stats.topShare * 100).toFixed(0)}%`);
    } else {
      check('a mid-level screenshot was taken', false);
    }
    await context.close();

    // 3: the same profile again, one level more: the saved progress carries on.
    const expectedNext = desktopLines(desktopData, 1);
    context = await launch(profile);
    const again = await play(context, base, `?autoplay&levels=1&seed=${seed}`);
    const nextLevel = again.lines.length ? JSON.parse(again.lines[0]).level : null;
    check('the reopened browser continues at the next level', nextLevel === levels + 1, `level ${nextLevel}`);
    check("the continued level's line is the desktop's",
          JSON.stringify(again.lines) === JSON.stringify(expectedNext),
          `browser: ${again.lines.join(' ')} desktop: ${expectedNext.join(' ')}`);
    await context.close();

    // 3b: every save file spoilt, in the browser's storage as on the desktop's disk: both
    // recover from their backups alike and play on.
    const spoil = (dir) => {
      for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        const file = path.join(dir, entry.name);
        if (entry.isDirectory()) spoil(file);
        else if (entry.name.endsWith('.es3')) fs.writeFileSync(file, '{"spoilt": ');
      }
    };
    spoil(desktopData);
    const expectedRecovered = desktopLines(desktopData, 1);
    context = await launch(profile);
    // Spoilt after the storage is read and before the game starts.
    await context.addInitScript(() => {
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get() { return module; },
        set(value) {
          module = value;
          const start = value.onRuntimeInitialized;
          value.onRuntimeInitialized = function () {
            const spoilFolder = (dir) => {
              for (const name of FS.readdir(dir)) {
                if (name === '.' || name === '..') continue;
                const file = dir + '/' + name;
                if (FS.isDir(FS.stat(file).mode)) spoilFolder(file);
                else if (name.endsWith('.es3')) FS.writeFile(file, '{"spoilt": ');
              }
            };
            spoilFolder('/saves');
            start.call(this);
          };
        },
      });
    });
    const recovered = await play(context, base, `?autoplay&levels=1&seed=${seed}`);
    check('with spoilt saves the browser plays on as the desktop does',
          recovered.exitCode === 0 && JSON.stringify(recovered.lines) === JSON.stringify(expectedRecovered),
          `browser: ${recovered.lines.join(' ')} desktop: ${expectedRecovered.join(' ')}`);
    check('the browser says it fell back on the backups',
          recovered.errors.some((line) => /recovered its previous version/.test(line)), recovered.errors.slice(0, 3).join(' | '));
    await context.close();

    // 4: a player's visit: the cover asks for a tap, the tap starts the game (the menu).
    context = await launch(path.join(work, 'player'));
    const page = await context.newPage();
    await page.goto(base);
    await page.waitForFunction(() => window.Module && window.Module.ready, null, { timeout: 60000 });
    const waits = await page.evaluate(() => !window.Module.framesRunning);
    await page.mouse.click(270, 480);
    await page.waitForFunction(() => window.Module.firstFrameAt !== undefined, null, { timeout: 60000 });
    await page.waitForTimeout(3000);
    await page.screenshot({ path: path.join(outDir, 'menu.png') });
    check('a player\'s visit waits for a tap, and the tap starts the game', waits);
    // Hiding the page (another tab, the phone's home screen) pauses the game, whose pause
    // hooks save, and the saves reach the browser's storage.
    // Written since `since` (ms): the newest save file's time.
    const newestSave = () => {
      let newest = 0;
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const stat = FS.stat(dir + '/' + name);
          if (FS.isDir(stat.mode)) walk(dir + '/' + name);
          else newest = Math.max(newest, new Date(stat.mtime).getTime());
        }
      };
      walk('/saves');
      return newest;
    };
    await page.waitForTimeout(1100);  // file times have whole seconds at best
    const before = await page.evaluate(() => window.Module.savesPersisted || 0);
    const hiddenAt = await page.evaluate(() => Date.now());
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const persisted = await page.waitForFunction((n) => (window.Module.savesPersisted || 0) > n &&
                                                 !window.Module.savesPending(), before, { timeout: 15000 })
      .then(() => true, () => false);
    const written = await page.evaluate(`(${newestSave.toString()})()`);
    check('hiding the page pauses the game, which saves, and the saves reach the browser storage',
          persisted && written >= hiddenAt - 1000, `newest save ${written - hiddenAt} ms after hiding`);
    await context.close();
  } catch (error) {
    check('the test ran to its end', false, error.stack || String(error));
  } finally {
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`web test: ${((Date.now() - started) / 1000).toFixed(1)} s; screenshots in ${outDir}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
