// End-to-end checks of the game's web page in Debian's chromium, headless,
// as a desktop's window and as a phone's touch screen, driven through the
// DevTools protocol with real key, mouse and touch events and watched
// through screenshots of the canvas, compared with pictures painted from
// content/ exactly as the desktop's end-to-end test paints them.
//
//   node tests/web/e2e.mjs SITE_DIR ARTIFACT_DIR            the checks
//   node tests/web/e2e.mjs SITE_DIR ARTIFACT_DIR --bench    the page's figures
//   node tests/web/e2e.mjs --list                           the scenarios' names
//
// Run from the repository root. TALMETH_WEB_SCENARIOS="play resize" runs
// only those scenarios; TALMETH_WEB_BASELINE=SITE_DIR adds another build's
// page to the figures; TALMETH_WEB_SOAK_SECONDS sets the length of the soak
// scenario. A failing step says which step it was and keeps its
// screenshot, the expected picture and the console in ARTIFACT_DIR/SCENARIO.
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { Browser, Page } from './devtools.mjs';

const [siteArg, artifactArg, modeArg] = process.argv.slice(2);
// ctest learns the scenarios from here, one test each.
const LISTING = siteArg === '--list';
if (!LISTING && (!siteArg || !artifactArg)) {
  console.error('usage: node tests/web/e2e.mjs SITE_DIR ARTIFACT_DIR [--bench] | --list');
  process.exit(2);
}
const SITE = LISTING ? '' : path.resolve(siteArg);
const ARTIFACTS = LISTING ? '' : path.resolve(artifactArg);
const CHROMIUM = process.env.TALMETH_CHROMIUM || '/usr/bin/chromium';
const LOGICAL_W = 256;
const LOGICAL_H = 224;
// Waits, generous: the machine is shared and the browser draws in software.
const WAIT_LIMIT_MS = 30000;
// Without the networking switches chromium keeps reaching for hosts that this
// machine's closed network refuses; without a GPU, WebGL is drawn by
// SwiftShader.
const CHROMIUM_ARGS = [
  '--no-sandbox', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-extensions', '--mute-audio',
];

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server on 127.0.0.1, as any static host would serve the folder;
// HOST names it in the address it gives (localhost is another site than
// 127.0.0.1 to the browser). setDir serves another folder from then on, as
// a host given a new release; close cuts every connection, as a network
// gone.
function serve(dir, host = '127.0.0.1') {
  let root = dir;
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': MIME[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://${host}:${server.address().port}/`,
        setDir: (other) => { root = other; },
        close: () => {
          server.close();
          server.closeAllConnections();
        },
      });
    });
  });
}

// A phone, 390x844 CSS pixels at three device pixels to one, upright and on
// its side: a touch screen, and a mobile browser that would scroll and zoom.
const PHONE_UPRIGHT = { width: 390, height: 844, ratio: 3, mobile: true, touch: true };
const PHONE_ON_ITS_SIDE = { width: 844, height: 390, ratio: 3, mobile: true, touch: true };
// A finger's pace across the screen: a few pixels a frame.
const FINGER_STEP_MS = 16;
// The page's on-screen buttons, by the game's button each presses.
const TOUCH_CONTROLS = {
  up: 1, down: 2, left: 3, right: 4, reset: 6, undo: 8, redo: 9, hint: 10, shift: 11,
  'full screen': 17,
};

// The middle of cell (C, R) of the lock, in logical pixels: column 0 at x 64,
// row 0's bottom edge at y 176, rows going up, 16 pixels a cell.
const cell = (c, r) => [64 + 16 * c + 8, 176 - 16 * r - 8];
// A finger drawn from a cell by one whole cell: past the half that shifts.
const beside = ([x, y], dx, dy) => [x + 16 * dx, y + 16 * dy];

// Gate 0 and gate 1 as the phone scenarios see them: puzzle_screen's words
// before the lock's glyphs, and the whole of them.
const THRESHOLD = [0, 'Threshold', ''];
const PILGRIMAGE = [1, 'Pilgrimage', 'AB', '? ? ? ? ? ? ? ? ?'];
// Gate 0's first lock, ABA/BAB/ABA, empties with three shifts from its cell
// at (0, 0): column 0 down, row 0 right, column 0 up. Each with the lock it
// leaves.
const FIRST_GATE_WAY = [
  ['Down', [...THRESHOLD, '2 2 1 1 1 2 1 2 1']],
  ['Right', [...THRESHOLD, '1 2 . 2 1 . . . .']],
  ['Up', PILGRIMAGE],
];
// A finger's way across the screen for each direction, in cells.
const SWIPES = { Down: [0, 1], Right: [1, 0], Up: [0, -1] };

// Buttons of a pad with the browser's standard layout.
const PAD = { A: 0, B: 1, Up: 12, Down: 13, Left: 14, Right: 15 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class StepFailure extends Error {}

// One scenario: a fresh browser, a page on the given site, the console
// collected, and its step names for the failure message.
class Scenario {
  constructor(name) {
    this.name = name;
    this.dir = path.join(ARTIFACTS, name);
    fs.rmSync(this.dir, { recursive: true, force: true });
    fs.mkdirSync(this.dir, { recursive: true });
    this.console = [];
    this.errors = [];
    this.currentStep = 'starting';
    this.controlsOf = 'keyboard';
  }

  step(name) {
    this.currentStep = name;
    console.log(`-- ${name}`);
  }

  fail(reason) {
    throw new StepFailure(`FAILED at step '${this.currentStep}': ${reason}`);
  }

  // PAGE_SCRIPT, if given, runs in the page before its own scripts, at
  // every load. EMBEDDED puts the page in a frame of another site's page
  // (on another port of another host name), as a game site embeds it:
  // this.page then reads the frame's page and sends input and takes
  // screenshots through the site's, whose frame stands at its top left.
  async open(siteDir, viewport, extraArgs = [], pageScript = '', embedded = false) {
    this.server = await serve(siteDir);
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'talmeth-chromium-'));
    this.browser = await Browser.launch({
      executable: CHROMIUM,
      args: [...CHROMIUM_ARGS, ...extraArgs],
      userDataDir: this.profile,
      viewport,
    });
    this.page = this.browser.page;
    this.listenToConsole(this.page);
    // A phone's page shows its buttons for fingers, and the game speaks of
    // taps and names those buttons from its first screen on.
    if (viewport.touch) {
      await this.page.setTouchScreen(true);
      this.controlsOf = 'touch';
    }
    if (viewport.cpuSlowdown) {
      await this.page.slowDownCpu(viewport.cpuSlowdown);
    }
    const prepare = async (page) => {
      // Headless chromium lets sound start without a key press, whatever its
      // autoplay switch says. A desktop browser holds every audio context
      // back until the first key or click; so does the test.
      await page.addScriptToEvaluateOnNewDocument(`{
        const Native = window.AudioContext;
        window.AudioContext = class extends Native {
          constructor(...options) {
            super(...options);
            this.suspend();
          }
        };
      }`);
      if (pageScript) {
        await page.addScriptToEvaluateOnNewDocument(pageScript);
      }
    };
    if (embedded) {
      await this.openEmbedded(prepare);
    } else {
      await prepare(this.page);
      await this.page.goto(this.server.url);
    }
    // The times the game has asked the page for full screen, which the page
    // cannot tell from the browser's answer.
    await this.page.evaluate(() => {
      window.testFullScreenAsks = 0;
      const ask = Module.toggleFullScreen;
      Module.toggleFullScreen = (...args) => {
        window.testFullScreenAsks++;
        return ask(...args);
      };
    });
  }

  listenToConsole(page) {
    page.onConsole((type, text) => {
      if (type === 'pageerror') {
        this.console.push(`page error: ${text}`);
        this.errors.push(`page error: ${text}`);
        return;
      }
      this.console.push(`${type}: ${text}`);
      if (type === 'error') {
        this.errors.push(text);
      }
    });
  }

  // The game's page in a frame of a site's page. Another site's frame is a
  // browser process of its own, which the DevTools protocol reaches as a
  // target of its own: it is held at its start until PREPARE has set it up.
  async openEmbedded(prepare) {
    this.siteDir = fs.mkdtempSync(path.join(os.tmpdir(), 'talmeth-site-'));
    fs.writeFileSync(path.join(this.siteDir, 'index.html'), `<!doctype html>
<html><head><title>Games</title><link rel="icon" href="data:,"></head>
<body style="margin: 0; background: #223; color: #ccd">
<iframe src="${this.server.url}" title="Talmeth" allow="fullscreen; autoplay; gamepad"
  style="position: fixed; left: 0; top: 0; width: 1100px; height: 960px; border: 0"></iframe>
<p style="position: fixed; left: 1110px; top: 0">More games</p>
</body></html>
`);
    this.embedding = await serve(this.siteDir, 'localhost');
    const top = this.page;
    const framed = new Promise((resolve) => {
      top.on('Target.attachedToTarget', async ({ sessionId, targetInfo }) => {
        const frame = new Page(this.browser.connection, sessionId);
        if (targetInfo.type === 'iframe') {
          this.listenToConsole(frame);
          await Promise.all([frame.send('Page.enable'), frame.send('Runtime.enable'),
                             frame.send('Log.enable')]);
          await prepare(frame);
        }
        await frame.send('Runtime.runIfWaitingForDebugger');
        if (targetInfo.type === 'iframe') {
          resolve(frame);
        }
      });
    });
    await top.send('Target.setAutoAttach',
                   { autoAttach: true, waitForDebuggerOnStart: true, flatten: true });
    await top.goto(this.embedding.url);
    const frame = await Promise.race([framed, sleep(WAIT_LIMIT_MS).then(() => null)]);
    if (!frame) {
      this.fail('the game\'s frame never became a target of its own');
    }
    const view = Object.create(top);
    view.evaluate = (...args) => frame.evaluate(...args);
    this.page = view;
    this.framePage = frame;
  }

  async close() {
    fs.writeFileSync(path.join(this.dir, 'console.txt'), this.console.join('\n') + '\n');
    if (this.browser) {
      await this.browser.close();
    }
    if (this.server) {
      this.server.close();
    }
    if (this.embedding) {
      this.embedding.close();
      fs.rmSync(this.siteDir, { recursive: true, force: true });
    }
    if (this.profile) {
      fs.rmSync(this.profile, { recursive: true, force: true });
    }
  }

  async waitForFrames() {
    this.step('the game draws its first frame');
    if (!(await this.page.waitForFunction(() => Module.frames > 0, WAIT_LIMIT_MS))) {
      this.fail(`no frame drawn within ${WAIT_LIMIT_MS / 1000} s`);
    }
  }

  // The canvas on the page: its backing store's size, its box in CSS
  // pixels, and the device pixel ratio and window it is placed by.
  async canvasPlacement() {
    return this.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      return {
        backing: { width: canvas.width, height: canvas.height },
        box: { x: box.x, y: box.y, width: box.width, height: box.height },
        ratio: window.devicePixelRatio,
        window: { width: window.innerWidth, height: window.innerHeight },
        full: document.fullscreenElement !== null,
      };
    });
  }

  // The canvas's placement once the page has painted it: two animation
  // frames later, the first of which lays the page out.
  async paintedPlacement() {
    await this.page.evaluate(
        () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return this.canvasPlacement();
  }

  // A screenshot of the canvas as the page shows it, in device pixels. The
  // window is taken whole and cut in device pixels: a clip in CSS pixels at
  // a fraction would be rounded by the browser. The page may still be moving
  // the canvas (full screen is entered a frame before the page hears of it):
  // a shot counts only when the canvas stood in the same place, painted,
  // before it and after it.
  async canvasShot(file) {
    const whole = path.join(this.dir, 'window.png');
    const started = Date.now();
    let placement = await this.paintedPlacement();
    for (;;) {
      fs.writeFileSync(whole, await this.page.screenshot({ x: 0, y: 0, ...placement.window }));
      const after = await this.canvasPlacement();
      if (JSON.stringify(after) === JSON.stringify(placement)) {
        break;
      }
      if (Date.now() - started > WAIT_LIMIT_MS) {
        this.fail(`the canvas kept moving: ${JSON.stringify(placement)}, then ${JSON.stringify(after)}`);
      }
      placement = await this.paintedPlacement();
    }
    const { box, ratio } = placement;
    const device = (css) => Math.round(css * ratio);
    const cut = `${device(box.width)}x${device(box.height)}+${device(box.x)}+${device(box.y)}`;
    const result = spawnSync('convert', [whole, '-crop', cut, '+repage', file]);
    if (result.status !== 0) {
      this.fail(`convert could not cut the screenshot: ${result.stderr}`);
    }
  }

  // The logical 256x224 screen as the player sees it on the page.
  async logicalShot(file) {
    const raw = path.join(this.dir, 'canvas.png');
    await this.canvasShot(raw);
    const result = spawnSync('convert', [raw, '-sample', `${LOGICAL_W}x${LOGICAL_H}!`, file]);
    if (result.status !== 0) {
      this.fail(`convert could not scale the screenshot: ${result.stderr}`);
    }
  }

  // Takes screenshots until the desktop test's CHECK accepts one; the
  // machine may be slow to draw, never wrong. The controls the first gate
  // names are the keyboard's, or a controller's or a finger's once
  // this.controlsOf says so.
  async expectShown(check, ...args) {
    const shot = path.join(this.dir, 'shot.png');
    const started = Date.now();
    let reason = '';
    for (;;) {
      await this.logicalShot(shot);
      const result = spawnSync('bash', ['tests/web/check_frame.sh', this.dir, check, shot,
                                        ...args.map(String)],
                               { encoding: 'utf8',
                                 env: { ...process.env, CONTROLS_OF: this.controlsOf } });
      if (result.status === 0) {
        return;
      }
      reason = (result.stdout + result.stderr).trim();
      if (Date.now() - started > WAIT_LIMIT_MS) {
        this.fail(`${reason} (pictures in ${this.dir}/keep)`);
      }
      await sleep(500);
    }
  }

  async press(key) {
    await this.page.press(key);
  }

  // A browser may grant full screen only inside a key's own event handler,
  // and the game asks in the frame after F went down: the page asks again
  // when F comes up. F is held as a person holds it, until the game has
  // asked.
  async pressFullScreenKey() {
    const asked = await this.page.evaluate(() => window.testFullScreenAsks);
    await this.page.keyDown('KeyF');
    if (!(await this.page.waitForFunction((before) => window.testFullScreenAsks > before,
                                          WAIT_LIMIT_MS, asked))) {
      this.fail('the game did not ask for full screen while F was held');
    }
    await this.page.keyUp('KeyF');
  }

  // Gate 0 opened by its known way, SHIFT(direction) making each shift once
  // the lock shows the one before it at rest: a slow frame could take two
  // shifts sent a fixed time apart at once, or drop one sent during a shift.
  async followFirstGateWay(shift) {
    for (const [direction, shown] of FIRST_GATE_WAY) {
      await shift(direction);
      await this.expectShown('puzzle_screen', ...shown);
    }
  }

  // The same with the keys, Space held from before the first shift until
  // gate 1 is shown.
  async openFirstGate() {
    await this.page.keyDown('Space');
    await this.followFirstGateWay((direction) => this.press(`Arrow${direction}`));
    await this.page.keyUp('Space');
  }

  // The words a check of the desktop's test wrote to FILE in the scenario's
  // folder.
  seen(file) {
    return fs.readFileSync(path.join(this.dir, file), 'utf8').trim().split(' ');
  }

  // Headless chromium sees no gamepads, so a pad of the page's own with the
  // standard layout stands in for one: it is announced with the connect
  // event and read through navigator.getGamepads(), as a real pad is.
  async connectGamepad() {
    await this.page.evaluate(() => {
      const pad = {
        id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
        timestamp: performance.now(), axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
      };
      window.testPad = pad;
      window.testPadReads = 0;
      navigator.getGamepads = () => {
        window.testPadReads++;
        return [pad, null, null, null];
      };
      const connected = new Event('gamepadconnected');
      Object.defineProperty(connected, 'gamepad', { value: pad });
      window.dispatchEvent(connected);
    });
    // The game opens the pad in a frame after the announcement and reads its
    // state as it opens it: a button pressed before that is taken for one held
    // at connection, and never reported as a press.
    if (!(await this.page.waitForFunction(() => window.testPadReads > 0, WAIT_LIMIT_MS))) {
      this.fail('the game never read the pad');
    }
  }

  // A pad's state is read once a frame, and only when its time stamp moved:
  // a button changed and changed back before the game read it was never
  // pressed. So each change stands until the game has read the pad twice
  // and drawn two frames since, the first of them begun after the change.
  async padButton(button, pressed) {
    await this.page.evaluate((index, down) => {
      window.testPad.buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
      window.testPad.timestamp = performance.now();
      window.testPadChanged = { reads: window.testPadReads, frames: Module.frames };
    }, PAD[button], pressed);
    if (!(await this.page.waitForFunction(
            () => window.testPadReads >= window.testPadChanged.reads + 2 &&
                  Module.frames >= window.testPadChanged.frames + 2,
            WAIT_LIMIT_MS))) {
      this.fail(`the game did not read the pad's ${button} ${pressed ? 'pressed' : 'let go'}`);
    }
  }

  async padPress(button) {
    await this.padButton(button, true);
    await this.padButton(button, false);
  }

  // The page's CSS pixel at the middle of logical pixel (X, Y) of the game's
  // screen.
  async screenPoint([x, y]) {
    const { box } = await this.canvasPlacement();
    return { x: box.x + (x + 0.5) * box.width / LOGICAL_W,
             y: box.y + (y + 0.5) * box.height / LOGICAL_H };
  }

  // A finger put down on logical pixel AT of the game's screen and lifted.
  async tapScreen(at) {
    await this.page.touch('touchStart', [await this.screenPoint(at)]);
    await this.page.touch('touchEnd');
  }

  // A finger put down on logical pixel FROM, drawn to TO as a finger moves,
  // a few pixels a frame, and lifted.
  async swipe(from, to) {
    const start = await this.screenPoint(from), end = await this.screenPoint(to);
    const steps = 8;
    await this.page.touch('touchStart', [start]);
    for (let i = 1; i <= steps; i++) {
      await sleep(FINGER_STEP_MS);
      await this.page.touch('touchMove', [{ x: start.x + (end.x - start.x) * i / steps,
                                             y: start.y + (end.y - start.y) * i / steps }]);
    }
    await this.page.touch('touchEnd');
  }

  // Waits until the page shows the on-screen button NAME lit, as held, or
  // dark (LIT false).
  async waitForControl(name, lit) {
    if (!(await this.page.waitForFunction(
            (number, wanted) => document.querySelector(`[data-button="${number}"]`)
                                  .classList.contains('held') === wanted,
            WAIT_LIMIT_MS, TOUCH_CONTROLS[name], lit))) {
      this.fail(`the ${name} button is ${lit ? 'not ' : ''}lit`);
    }
  }

  // A finger put down on the middle of the on-screen button NAME, once the
  // page shows it lit.
  async touchControl(name) {
    const box = await this.page.evaluate(
        (number) => document.querySelector(`[data-button="${number}"]`).getBoundingClientRect()
                      .toJSON(),
        TOUCH_CONTROLS[name]);
    await this.page.touch('touchStart', [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }]);
    await this.waitForControl(name, true);
  }

  // A tap on the on-screen button NAME: down until the page shows it lit,
  // then lifted until it no longer does.
  async pressControl(name) {
    await this.touchControl(name);
    await this.page.touch('touchEnd');
    await this.waitForControl(name, false);
  }

  expectNoConsoleErrors() {
    this.step('nothing went wrong on the console');
    if (this.errors.length > 0) {
      this.fail(`console errors:\n  ${this.errors.join('\n  ')}`);
    }
  }

  async audioState() {
    return this.page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  }

  // Waits until the game is heard: its audio context runs, and the samples
  // its node hands the page's audio output are not all silence.
  async expectSound() {
    const wrong = await this.page.evaluate(async (limitMs) => {
      const started = performance.now();
      const waited = () => performance.now() - started > limitMs;
      const tick = () => new Promise((resolve) => setTimeout(resolve, 100));
      while (Module.SDL2?.audioContext?.state !== 'running') {
        if (waited()) {
          return `the audio is '${Module.SDL2?.audioContext?.state}'`;
        }
        await tick();
      }
      const { audioContext: context, audio } = Module.SDL2;
      const node = audio?.scriptProcessorNode;
      if (!node || node.context !== context) {
        return 'the game\'s audio node is not on the running audio context';
      }
      const listener = context.createAnalyser();
      node.connect(listener);
      const samples = new Float32Array(listener.fftSize);
      try {
        for (;;) {
          await tick();
          listener.getFloatTimeDomainData(samples);
          if (samples.some((sample) => Math.abs(sample) > 1e-3)) {
            return '';
          }
          if (waited()) {
            return 'the game\'s audio node gives only silence';
          }
        }
      } finally {
        node.disconnect(listener);
      }
    }, WAIT_LIMIT_MS);
    if (wrong) {
      this.fail(wrong);
    }
  }
}

// What is wrong with the canvas's place on the page, if anything, for
// logical pixels of BLOCK by BLOCK device pixels: the backing store holds
// the logical screen at its own size, the canvas stands on whole device
// pixels, and in full screen it is centred to within the few CSS pixels that
// whole positions allow, unless CENTRED is false (a touch screen's buttons
// stand beside it there too).
async function misplacement(scenario, block, { centred = true } = {}) {
  const { backing, box, ratio, window, full } = await scenario.canvasPlacement();
  if (backing.width !== LOGICAL_W || backing.height !== LOGICAL_H) {
    return `the canvas's backing store is ${backing.width}x${backing.height}`;
  }
  const device = (css) => css * ratio;
  const whole = (value) => Math.abs(value - Math.round(value)) < 0.02;
  const width = LOGICAL_W * block, height = LOGICAL_H * block;
  const placed = `the canvas stands at ${device(box.width)}x${device(box.height)} device ` +
                 `pixels at (${device(box.x)}, ${device(box.y)}), ratio ${ratio}`;
  if (!whole(device(box.x)) || !whole(device(box.y)) ||
      Math.round(device(box.width)) !== width || Math.round(device(box.height)) !== height) {
    return placed;
  }
  if (box.x < 0 || box.y < 0 || device(box.x) + width > Math.round(device(window.width)) ||
      device(box.y) + height > Math.round(device(window.height))) {
    return `${placed}, not whole in the window of ${window.width}x${window.height}`;
  }
  const offCentre = (at, size, room) => Math.abs(device(at) - (device(room) - size) / 2);
  if (full && centred && (offCentre(box.x, width, window.width) > device(4) ||
               offCentre(box.y, height, window.height) > device(4))) {
    return `${placed}, not centred in full screen`;
  }
  return '';
}

// Each logical pixel shows as a BLOCK by BLOCK square of device pixels, once
// the page has followed its window. The screenshot proves the squares: every
// one is of one colour.
async function expectCanvas(scenario, block, options = {}) {
  scenario.step(`each logical pixel is a ${block}x${block} square of device pixels`);
  let wrong = await misplacement(scenario, block, options);
  for (const started = Date.now(); wrong && Date.now() - started < WAIT_LIMIT_MS;) {
    await sleep(200);
    wrong = await misplacement(scenario, block, options);
  }
  if (wrong) {
    scenario.fail(wrong);
  }
  const width = LOGICAL_W * block, height = LOGICAL_H * block;
  const shot = path.join(scenario.dir, 'blocks-shot.png');
  const squares = path.join(scenario.dir, 'blocks-expected.png');
  await scenario.canvasShot(shot);
  const size = spawnSync('identify', ['-format', '%wx%h', shot], { encoding: 'utf8' }).stdout;
  if (size !== `${width}x${height}`) {
    scenario.fail(`the screenshot of the canvas is ${size}, not ${width}x${height}`);
  }
  spawnSync('convert', [shot, '-sample', `${LOGICAL_W}x${LOGICAL_H}!`, '-sample',
                        `${width}x${height}!`, squares]);
  const compared = spawnSync('compare', ['-metric', 'AE', shot, squares, 'null:'],
                             { encoding: 'utf8' });
  if (compared.status !== 0) {
    scenario.fail(`${compared.stderr.trim()} device pixels break their squares ` +
                  `(${shot}, ${squares})`);
  }
}

async function waitForFullScreen(scenario, wanted) {
  if (!(await scenario.page.waitForFunction(
          (full) => (document.fullscreenElement !== null) === full, WAIT_LIMIT_MS, wanted))) {
    scenario.fail(`the page is ${wanted ? 'not ' : ''}in full screen`);
  }
}

async function scenarioPlay(scenario) {
  await scenario.open(SITE, { width: 1280, height: 1024 });
  await scenario.waitForFrames();
  await expectCanvas(scenario, 4);
  await expectNoTouchControls(scenario);

  scenario.step('the title screen is shown');
  await scenario.expectShown('title_screen');
  scenario.step('the sound waits for a key press');
  const before = await scenario.audioState();
  if (before === 'running') {
    scenario.fail('the audio already runs before any key press');
  }

  scenario.step('Return shows gate 0, Threshold, with the checkerboard lock');
  await scenario.press('Enter');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  scenario.step('the first key press started the sound');
  await scenario.expectSound();

  scenario.step('a screen reader is told the gate and its status');
  await expectSpoken(scenario, 'Gate 1, Threshold. Locked.');

  scenario.step('the middle column shifted up leaves one row of mixed glyphs: no way on');
  await scenario.press('ArrowRight');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1', '', 1, 0);
  await scenario.page.keyDown('Space');
  await scenario.press('ArrowUp');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 . . . . . .', 'stuck',
                             1, 0);
  await scenario.page.keyUp('Space');
  await expectSpoken(scenario, 'No way on.');

  scenario.step('X undoes the shift: the whole lock is back, cursor and all');
  await scenario.press('KeyX');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1', '', 1, 0);
  await expectSpoken(scenario, 'Locked.');
  await scenario.press('ArrowLeft');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');

  scenario.step('a click on cell (2, 1) puts the cursor there, one on (0, 0) brings it back');
  const click = async (at) => {
    const { x, y } = await scenario.screenPoint(at);
    await scenario.page.click(x, y);
  };
  await click(cell(2, 1));
  await scenario.expectShown('cursor_at', 3, 3, 2, 1, 'plain');
  // Clicked, the mouse is the device in use: its words and its plates.
  scenario.controlsOf = 'mouse';
  await click(cell(0, 0));
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  scenario.controlsOf = 'keyboard';

  scenario.step('three shifts open gate 0 and gate 1, Pilgrimage, appears');
  await scenario.openFirstGate();
  await expectSpoken(scenario, 'Gate 2, Pilgrimage. Locked.');

  fs.copyFileSync(path.join(scenario.dir, 'compared.png'), path.join(scenario.dir, 'gate1.png'));

  scenario.step('F switches to the browser\'s full screen');
  await scenario.pressFullScreenKey();
  await waitForFullScreen(scenario, true);
  await scenario.expectShown('same_frame', path.join(scenario.dir, 'gate1.png'),
                             'gate 1 in full screen');
  await expectCanvas(scenario, 4);
  scenario.step('F again returns to the page');
  await scenario.pressFullScreenKey();
  await waitForFullScreen(scenario, false);
  await scenario.expectShown('same_frame', path.join(scenario.dir, 'gate1.png'),
                             'gate 1 back on the page');
  await expectCanvas(scenario, 4);

  scenario.step('the footer\'s licence links are served');
  const links = await scenario.page.evaluate(
      () => [...document.querySelectorAll('#licences a')].map((link) => link.href));
  // The game's, the fonts', the controller mappings' and the libraries'.
  if (links.length !== 4) {
    scenario.fail(`the footer has ${links.length} licence links`);
  }
  for (const link of links) {
    const response = await fetch(link);
    if (!response.ok || !(await response.text()).includes('licen')) {
      scenario.fail(`${link} answers ${response.status} or holds no licence`);
    }
  }

  scenario.step('the canvas is labelled with the game and its keys');
  const label = await scenario.page.evaluate(
      () => document.getElementById('canvas').getAttribute('aria-label'));
  if (!/^Talmeth, a puzzle game\. Arrow keys move the cursor/.test(label || '')) {
    scenario.fail(`the canvas is labelled "${label}"`);
  }

  scenario.step('the arrow keys did not scroll the page');
  const scrolled = await scenario.page.evaluate(() => [window.scrollX, window.scrollY]);
  if (scrolled[0] !== 0 || scrolled[1] !== 0) {
    scenario.fail(`the page scrolled to ${scrolled}`);
  }
  scenario.expectNoConsoleErrors();
}

// A pad plays as the keyboard does, and the first gate then names its
// buttons.
async function scenarioGamepad(scenario) {
  await scenario.open(SITE, { width: 1280, height: 1024 });
  await scenario.waitForFrames();
  scenario.step('the title screen is shown');
  await scenario.expectShown('title_screen');

  scenario.step('a pad connects and its A button shows gate 0, naming the pad\'s controls');
  await scenario.connectGamepad();
  await scenario.padPress('A');
  scenario.controlsOf = 'controller';
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');

  scenario.step('three shifts on the D-pad with B held open gate 0 and gate 1 appears');
  await scenario.padButton('B', true);
  await scenario.followFirstGateWay((direction) => scenario.padPress(direction));
  await scenario.padButton('B', false);
  scenario.expectNoConsoleErrors();
}

// Far more shifts than the hint takes through gate 1: the ways it was grown
// by were 3 to 22 shifts long in 5000 generated runs, and the hint takes a
// shortest way, of a few.
const HINT_ROUNDS = 30;

// From the lock shown, as a player who asks for every step: V outlines the
// line to shift, V again shows which way and puts the cursor on that line;
// the line is shifted that way with Space held, until gate GATE, NAME, is
// shown, in at most ROUNDS shifts. The desktop's test reads the hint from
// each screenshot; each key waits for the canvas to show what the one before
// it did, and each hint stage is kept as a picture.
async function followHints(scenario, gate, name, rounds) {
  const keep = (file) => fs.copyFileSync(path.join(scenario.dir, 'shot.png'),
                                         path.join(scenario.dir, file));
  scenario.step(`the lock of gate ${gate - 1} at rest`);
  await scenario.expectShown('lock_at_rest');
  for (let round = 1; ; round++) {
    if (round > rounds) {
      scenario.fail(`gate ${gate} not shown after ${rounds} shifts by the hint`);
    }
    const [w, h, cursorC, cursorR, grid] = scenario.seen('lock.txt');
    const cursor = { c: Number(cursorC), r: Number(cursorR) };
    scenario.step(`hint ${round} on the ${w}x${h} lock ${grid}: V outlines a line`);
    await scenario.press('KeyV');
    await scenario.expectShown('hint_shown', 'line', w, h, 'plain');
    const [axis, index] = scenario.seen('hint.txt');
    keep(`hint-${round}-line.png`);

    scenario.step(`hint ${round}: V again points the way along ${axis} ${index}`);
    await scenario.press('KeyV');
    await scenario.expectShown('hint_shown', 'arrow', w, h);
    const [arrowAxis, arrowIndex, direction] = scenario.seen('hint.txt');
    if (arrowAxis !== axis || arrowIndex !== index) {
      scenario.fail(`the arrowhead stands on ${arrowAxis} ${arrowIndex}, the outline was on ` +
                    `${axis} ${index}`);
    }
    keep(`hint-${round}-arrow.png`);
    // Told in words too, the rows counted from the top as a player sees them.
    const told = axis === 'column' ? Number(index) + 1 : Number(h) - Number(index);
    await expectSpoken(scenario, new RegExp(`^Shift ${axis} ${told} ${direction.toLowerCase()}, ` +
                                            '[1-9][0-9]* to go\\.$'));

    scenario.step(`hint ${round}: the cursor stands on ${axis} ${index}, in its place along ` +
                  'the other axis');
    cursor[axis === 'column' ? 'c' : 'r'] = Number(index);
    await scenario.expectShown('cursor_at', w, h, cursor.c, cursor.r, 'plain');
    scenario.step(`hint ${round}: Space held and ${direction} shift ${axis} ${index}`);
    await scenario.page.keyDown('Space');
    await scenario.press(`Arrow${direction}`);
    scenario.step(`hint ${round}: the shift takes the hint away`);
    // Space is let go once the new lock is seen: let go before the game has
    // taken the direction, it would make the shift a move of the cursor.
    await scenario.expectShown('hint_followed', grid, gate, name);
    await scenario.page.keyUp('Space');
    if (scenario.seen('followed.txt')[0] === 'gate') {
      console.log(`   gate ${gate}, ${name}, after ${round} shifts by the hint`);
      return;
    }
  }
}

// What the page's live region says, the text or a pattern of it, once the
// game has told it (it tells what changed, a frame or two after the change).
async function expectSpoken(scenario, expected) {
  const matches = (text) => (expected instanceof RegExp ? expected.test(text) : text === expected);
  let text = '';
  for (let tries = 0; tries < 100; tries++) {
    text = await scenario.page.evaluate(() => document.getElementById('spoken').textContent);
    if (matches(text)) {
      return;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  scenario.fail(`the live region says "${text}", not ${expected}`);
}

// The hint leads through gate 1 as a player follows it with the keys: each
// line it outlines and each way it points is read from the canvas.
async function scenarioHint(scenario) {
  await scenario.open(SITE, { width: 1280, height: 1024 });
  await scenario.waitForFrames();
  scenario.step('Return shows gate 0, Threshold');
  await scenario.expectShown('title_screen');
  await scenario.press('Enter');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  scenario.step('three shifts open gate 0 and gate 1, Pilgrimage, appears');
  await scenario.openFirstGate();
  await followHints(scenario, 2, 'Ascent', HINT_ROUNDS);
  scenario.expectNoConsoleErrors();
}

// Where the system asks for less motion, a shift shows at once: no frame
// has a glyph between two cells. Asked for motion, the same shift is seen
// moving, which shows that the frames are taken fast enough to see it.
async function scenarioReducedMotion(scenario) {
  // Seed 0, whose gate 1 takes two hinted shifts: the first leaves it shut.
  await scenario.open(SITE, { width: 1280, height: 1024 }, [], WHOLE_RUN_PAGE_SCRIPT);
  await scenario.waitForFrames();
  await scenario.expectShown('title_screen');
  await scenario.press('Enter');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  // Gate 1's board holds nothing but its lock; the first writes its help
  // on the board's empty rows.
  scenario.step('three shifts open gate 0 and gate 1, Pilgrimage, appears');
  await scenario.openFirstGate();
  await scenario.expectShown('lock_at_rest');
  const rest = scenario.seen('lock.txt');
  const shot = path.join(scenario.dir, 'shot.png');
  // The hint's shift: one on the way to the key, which leaves the lock
  // neither stuck, with help written on the board, nor open.
  const framesOfAShift = async () => {
    const [w, h] = rest;
    await scenario.press('KeyV');
    await scenario.expectShown('hint_shown', 'line', w, h, 'plain');
    await scenario.press('KeyV');
    await scenario.expectShown('hint_shown', 'arrow', w, h);
    const direction = scenario.seen('hint.txt')[2];
    const moving = [];
    await scenario.page.keyDown('Space');
    await scenario.press(`Arrow${direction}`);
    for (let frame = 0; frame < 12; frame++) {
      await scenario.logicalShot(shot);
      const still = spawnSync('bash', ['tests/web/check_frame.sh', scenario.dir, 'lock_still', shot],
                              { encoding: 'utf8' });
      if (still.status !== 0) {
        moving.push(still.stdout.trim());
      }
    }
    await scenario.page.keyUp('Space');
    await scenario.expectShown('lock_at_rest');
    return moving;
  };
  for (const [reduce, name] of [['no-preference', 'asked for motion'], ['reduce', 'asked for less']]) {
    scenario.step(`the hint's shift, the system ${name}`);
    await scenario.page.send('Emulation.setEmulatedMedia', {
      features: [{ name: 'prefers-reduced-motion', value: reduce }],
    });
    const moving = await framesOfAShift();
    if (reduce === 'reduce' && moving.length > 0) {
      scenario.fail(`${moving.length} frames show glyphs moving: ${moving[0]}`);
    }
    if (reduce !== 'reduce' && moving.length === 0) {
      scenario.fail('no frame of the shift was seen moving: the frames come too slowly to tell');
    }
    scenario.step('X takes the shift back');
    await scenario.press('KeyX');
    await scenario.expectShown('lock_at_rest', '');
    if (scenario.seen('lock.txt').join(' ') !== rest.join(' ')) {
      scenario.fail(`the lock is ${scenario.seen('lock.txt').join(' ')}, not ${rest.join(' ')}`);
    }
  }
  scenario.expectNoConsoleErrors();
}

// A tab the browser discarded comes back at the same gate and lock, with its
// history; a reload the player asks for is a new run. The discard is
// stood in for: the page loaded again, and told so as the browser tells it.
async function scenarioDiscarded(scenario) {
  const standIn = `Object.defineProperty(document, 'wasDiscarded', {
    get: () => sessionStorage.getItem('test-discarded') === 'yes' });`;
  // Seed 0, on whose gate 2 the shift below leaves the lock neither stuck nor
  // open; a new run after the reload is seed 0 again, and shows the title.
  await scenario.open(SITE, { width: 1280, height: 1024 }, [],
                      `${standIn}\n${WHOLE_RUN_PAGE_SCRIPT}`);
  await scenario.waitForFrames();
  await scenario.expectShown('title_screen');
  await scenario.press('Enter');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  scenario.step('gates 0 and 1 opened, the first by its way, the second by the hint');
  await scenario.openFirstGate();
  await followHints(scenario, 2, 'Ascent', HINT_ROUNDS);
  scenario.step('on gate 2 the cursor moves and a column shifts up');
  await scenario.expectShown('lock_at_rest');
  const before = scenario.seen('lock.txt');
  await scenario.press('ArrowRight');
  await scenario.page.keyDown('Space');
  await scenario.press('ArrowUp');
  await scenario.expectShown('lock_at_rest', before[4]);
  await scenario.page.keyUp('Space');
  const played = scenario.seen('lock.txt');
  const reload = async (discarded) => {
    await scenario.page.evaluate((value) => sessionStorage.setItem('test-discarded', value),
                                 discarded ? 'yes' : 'no');
    await scenario.page.goto(scenario.server.url);
    await scenario.waitForFrames();
  };

  scenario.step('the tab discarded and loaded again: gate 2, the same lock and cursor');
  await reload(true);
  await expectSpoken(scenario, 'Gate 3, Ascent. Locked.');
  await scenario.expectShown('lock_at_rest');
  if (scenario.seen('lock.txt').join(' ') !== played.join(' ')) {
    scenario.fail(`the lock came back as ${scenario.seen('lock.txt').join(' ')}, ` +
                  `not ${played.join(' ')}`);
  }
  scenario.step('its history came back too: X undoes the shift');
  await scenario.press('KeyX');
  await scenario.expectShown('lock_at_rest', played[4]);
  const undone = scenario.seen('lock.txt');
  if (undone[4] !== before[4]) {
    scenario.fail(`undo gave ${undone[4]}, not the lock before the shift, ${before[4]}`);
  }

  scenario.step('a reload the player asks for starts a new run at the title');
  await reload(false);
  await scenario.expectShown('title_screen');
  scenario.expectNoConsoleErrors();
}

// A window too small for the desktop's 4x: the largest whole step that fits.
async function scenarioSmallWindow(scenario) {
  await scenario.open(SITE, { width: 800, height: 600 });
  await scenario.waitForFrames();
  await expectCanvas(scenario, 2);
  scenario.step('the title screen is shown at twice the logical size');
  await scenario.expectShown('title_screen');
  scenario.expectNoConsoleErrors();
}

// The browser's window resized in the middle of a gate: the page scales the
// same 256x224 picture to the new size and back, and play goes on.
async function scenarioResize(scenario) {
  await scenario.open(SITE, { width: 1280, height: 1024 });
  await scenario.waitForFrames();
  // Each key once the one before it has been seen taken: in one slow frame
  // the title would take Return and Right alike.
  scenario.step('Return shows gate 0; Right moves the cursor');
  await scenario.press('Enter');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  await scenario.press('ArrowRight');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1', '', 1, 0);

  scenario.step('the window shrinks to 800x600: gate 0 at twice the logical size');
  await scenario.page.setViewport({ width: 800, height: 600 });
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1', '', 1, 0);
  await expectCanvas(scenario, 2);

  scenario.step('back to 1280x1024, three shifts open gate 0 and gate 1 appears');
  await scenario.page.setViewport({ width: 1280, height: 1024 });
  await expectCanvas(scenario, 4);
  // The cursor is seen home before Space goes down: a slow frame that took
  // both keys at once would read Left as a shift.
  await scenario.press('ArrowLeft');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  await scenario.openFirstGate();
  scenario.expectNoConsoleErrors();
}

// Screens of 1.25 and 2 device pixels to a CSS pixel: the window shows the
// desktop's four times in CSS pixels (5 and 8 device pixels a logical
// pixel), full screen the largest whole square that fits. The window's odd
// width puts the canvas at a fraction of a CSS pixel at 1.25.
async function scenarioPixelRatio(scenario, ratio, windowBlock, fullBlock) {
  await scenario.open(SITE, { width: 1283, height: 1024, ratio });
  await scenario.waitForFrames();
  scenario.step('the title screen is shown');
  await scenario.expectShown('title_screen');
  await expectCanvas(scenario, windowBlock);

  scenario.step('Return shows gate 0; F switches to full screen');
  await scenario.press('Enter');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  await scenario.pressFullScreenKey();
  await waitForFullScreen(scenario, true);
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  await expectCanvas(scenario, fullBlock);

  scenario.step('F again returns to the page');
  await scenario.pressFullScreenKey();
  await waitForFullScreen(scenario, false);
  await expectCanvas(scenario, windowBlock);
  scenario.expectNoConsoleErrors();
}

// The page's buttons for fingers: each shown whole in the window, at least
// 44 CSS pixels a side (what a fingertip hits surely), clear of the canvas,
// of the licences' line and of each other; all under the canvas, or beside
// it (the pad left, the rest right). Full screen is offered only where the
// browser allows it, and the keyboard's line gives way to the buttons.
async function expectTouchLayout(scenario) {
  scenario.step('the buttons for fingers stand whole, large enough, clear of the canvas');
  const layout = await scenario.page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const shown = (element) => element.getClientRects().length > 0;
    const footer = document.getElementById('footer');
    return {
      canvas: box(document.getElementById('canvas')),
      footer: shown(footer) ? box(footer) : null,
      window: { width: window.innerWidth, height: window.innerHeight },
      fullScreenAllowed: document.fullscreenEnabled,
      keysShown: shown(document.getElementById('keys')),
      controls: [...document.querySelectorAll('[data-button]')].map((element) => ({
        number: Number(element.dataset.button), group: element.parentElement.id,
        shown: shown(element), box: box(element),
      })),
    };
  });
  const name = (number) => Object.keys(TOUCH_CONTROLS).find((key) => TOUCH_CONTROLS[key] === number);
  const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width &&
                            a.y < b.y + b.height && b.y < a.y + a.height;
  const shown = layout.controls.filter((control) => control.shown);
  const problems = [];
  for (const number of Object.values(TOUCH_CONTROLS)) {
    const offered = number !== TOUCH_CONTROLS['full screen'] || layout.fullScreenAllowed;
    if (offered !== shown.some((control) => control.number === number)) {
      problems.push(`${name(number)} is ${offered ? 'not ' : ''}shown`);
    }
  }
  const canvas = layout.canvas;
  // All under the canvas, or the pad left of it and the rest right of it.
  const under = shown.every(({ box }) => box.y >= canvas.y + canvas.height);
  const beside = shown.every(({ group, box }) => (group === 'pad' ? box.x + box.width <= canvas.x
                                                                  : box.x >= canvas.x + canvas.width));
  if (!under && !beside) {
    problems.push(`the buttons stand neither under nor beside the canvas ` +
                  `(${canvas.width}x${canvas.height}+${canvas.x}+${canvas.y})`);
  }
  for (const [index, { number, box }] of shown.entries()) {
    const where = `${name(number)} at ${box.width}x${box.height}+${box.x}+${box.y}`;
    if (box.width < 44 || box.height < 44) {
      problems.push(`${where} is smaller than 44x44`);
    }
    if (box.x < 0 || box.y < 0 || box.x + box.width > layout.window.width ||
        box.y + box.height > layout.window.height) {
      problems.push(`${where} leaves the window`);
    }
    if (overlap(box, canvas)) {
      problems.push(`${where} covers the canvas`);
    }
    if (layout.footer && overlap(box, layout.footer)) {
      problems.push(`${where} covers the licences' line`);
    }
    for (const other of shown.slice(index + 1)) {
      if (overlap(box, other.box)) {
        problems.push(`${where} covers ${name(other.number)}`);
      }
    }
  }
  if (layout.keysShown) {
    problems.push('the keyboard\'s line is shown');
  }
  if (problems.length > 0) {
    scenario.fail(problems.join('; '));
  }
}

// A desktop browser, its main pointer a mouse: none of the buttons for
// fingers, the keyboard's line under the canvas.
async function expectNoTouchControls(scenario) {
  scenario.step('a desktop page shows the keys\' line and no buttons for fingers');
  const seen = await scenario.page.evaluate(() => ({
    buttons: [...document.querySelectorAll('[data-button]')]
      .filter((element) => element.getClientRects().length > 0).length,
    keys: document.getElementById('keys').getClientRects().length > 0,
  }));
  if (seen.buttons > 0 || !seen.keys) {
    scenario.fail(`${seen.buttons} buttons for fingers shown, the keys' line ` +
                  `${seen.keys ? '' : 'not '}shown`);
  }
}

// The page neither scrolled nor zoomed, and the canvas is still at BLOCK.
async function expectSteadyPage(scenario, block) {
  scenario.step('the page is neither scrolled nor zoomed');
  const view = await scenario.page.evaluate(() => ({
    scroll: [window.scrollX, window.scrollY],
    scale: window.visualViewport.scale,
    offset: [window.visualViewport.offsetLeft, window.visualViewport.offsetTop],
  }));
  if (view.scroll.some((at) => at !== 0) || Math.abs(view.scale - 1) > 1e-6 ||
      view.offset.some((at) => Math.abs(at) > 1e-6)) {
    scenario.fail(`the page is scrolled to ${view.scroll}, zoomed to ${view.scale}, its ` +
                  `visible part at ${view.offset}`);
  }
  await expectCanvas(scenario, block);
}

// Two fingers spread apart from AT (CSS pixels), as a player zooms.
async function pinch(scenario, at) {
  const fingers = (apart) => [{ x: at.x - apart, y: at.y - apart, id: 1 },
                              { x: at.x + apart, y: at.y + apart, id: 2 }];
  await scenario.page.touch('touchStart', fingers(8));
  for (let i = 1; i <= 10; i++) {
    await sleep(FINGER_STEP_MS);
    await scenario.page.touch('touchMove', fingers(8 + 6 * i));
  }
  await scenario.page.touch('touchEnd');
}

// Gate 0 on a phone by swipes alone: a tap on the title, the three shifts of
// its known way (column 0 down, row 0 right, column 0 up) each drawn along
// the line from its cell at (0, 0), each once the lock shows the one before.
// Then two fingers spread on the canvas and on the pad zoom nothing and do
// nothing to the lock, and the page still shows the game at 4x.
async function scenarioPhoneSwipes(scenario, phone) {
  await scenario.open(SITE, phone);
  await scenario.waitForFrames();
  await expectCanvas(scenario, 4);
  await expectTouchLayout(scenario);
  scenario.step('the title screen is shown; the sound waits');
  await scenario.expectShown('title_screen');
  if ((await scenario.audioState()) === 'running') {
    scenario.fail('the audio already runs before any touch');
  }

  scenario.step('a tap on the canvas shows gate 0, naming the finger\'s controls, and starts the sound');
  await scenario.tapScreen([128, 112]);
  await scenario.expectShown('puzzle_screen', ...THRESHOLD, '1 2 1 2 1 2 1 2 1');
  await scenario.expectSound();

  scenario.step('swipes down column 0, right along row 0 and up column 0 open gate 0');
  await scenario.followFirstGateWay(async (direction) => {
    scenario.step(`a swipe ${direction.toLowerCase()} from cell (0, 0)`);
    await scenario.swipe(cell(0, 0), beside(cell(0, 0), ...SWIPES[direction]));
  });
  const gate1 = path.join(scenario.dir, 'gate1.png');
  fs.copyFileSync(path.join(scenario.dir, 'compared.png'), gate1);
  await expectSteadyPage(scenario, 4);
  // The whole phone's screen, as docs/web-phone-*.png show it.
  fs.writeFileSync(path.join(scenario.dir, 'phone.png'),
                   await scenario.page.screenshot({ x: 0, y: 0, width: phone.width,
                                                    height: phone.height }));

  scenario.step('two fingers spread on the canvas and on the pad: no zoom, the lock as it was');
  await pinch(scenario, await scenario.screenPoint([128, 24]));
  const hub = await scenario.page.evaluate(
      () => document.querySelector('#pad .hub').getBoundingClientRect().toJSON());
  await pinch(scenario, { x: hub.x + hub.width / 2, y: hub.y + hub.height / 2 });
  await scenario.expectShown('same_frame', gate1, 'gate 1 after two fingers');
  await expectSteadyPage(scenario, 4);
  scenario.expectNoConsoleErrors();
}

// Shift tapped and seen arming the cursor at (0, 0) of a lock of SIZE, and
// the Shift button seen lit while the latch waits, then DIRECTION tapped:
// the screen then shows SHOWN (puzzle_screen's words), the latch let go.
async function latchedShift(scenario, [w, h], direction, ...shown) {
  await scenario.pressControl('shift');
  await scenario.expectShown('cursor_at', w, h, 0, 0, 'armed');
  await expectShiftLit(scenario, true);
  await scenario.pressControl(direction);
  await scenario.expectShown('puzzle_screen', ...shown);
  await expectShiftLit(scenario, false);
}

// The Shift button's face, between its frame and its label, as the screen
// shows it: teal while the shift waits latched, ink otherwise (palette.h).
const SHIFT_FACE = { true: '#0F3A40', false: '#0C0A16' };
async function expectShiftLit(scenario, lit) {
  scenario.step(`the Shift button is seen ${lit ? 'lit: the shift waits' : 'dark again'}`);
  const started = Date.now();
  let face = '';
  for (;;) {
    const box = await scenario.page.evaluate(
        (number) => document.querySelector(`[data-button="${number}"]`).getBoundingClientRect()
                      .toJSON(),
        TOUCH_CONTROLS.shift);
    // Inside the frame (2 CSS pixels) and its inner edge, left of the label.
    const point = { x: Math.round(box.x + 5), y: Math.round(box.y + box.height / 2) };
    const shot = path.join(scenario.dir, 'shift-button.png');
    fs.writeFileSync(shot, await scenario.page.screenshot({ ...point, width: 1, height: 1 }));
    face = spawnSync('convert', [shot, '-format', '#%[hex:p{0,0}]', 'info:'],
                     { encoding: 'utf8' }).stdout.trim().slice(0, 7).toUpperCase();
    if (face === SHIFT_FACE[lit]) {
      return;
    }
    if (Date.now() - started > WAIT_LIMIT_MS) {
      scenario.fail(`the Shift button's face is ${face}, not ${SHIFT_FACE[lit]}`);
    }
    await sleep(200);
  }
}

// HOW (a step that takes a held finger from the page, TAKE_FINGER) lets
// Shift go, held on the 3x3 lock of gate 1: the button goes dark, and once
// the finger is gone (LIFT_FINGER, if it is not yet) the next tap presses it
// again (the latch it set lets go).
async function expectLetGo(scenario, how, takeFinger, liftFinger = async () => {}) {
  scenario.step(`${how} lets Shift go: the next tap presses it again`);
  await scenario.touchControl('shift');
  await scenario.expectShown('cursor_at', 3, 3, 0, 0, 'armed');
  await takeFinger();
  await scenario.waitForControl('shift', false);
  await liftFinger();
  await scenario.pressControl('shift');
  await scenario.expectShown('cursor_at', 3, 3, 0, 0, 'plain');
}

// Gate 0 on a phone by the page's buttons alone: a direction starts from the
// title, Shift then a direction shifts once, Undo, Redo and Reset do what
// they say, Hint outlines a line of gate 1, Full switches full screen in and
// out (the buttons stay, the canvas the largest whole multiple beside them).
// A button is let go when the browser takes its finger or the tab is
// hidden: the next tap presses it again. Upright, the phone then turns on
// its side.
async function scenarioPhoneControls(scenario, phone, fullBlock) {
  await scenario.open(SITE, phone);
  await scenario.waitForFrames();
  await expectCanvas(scenario, 4);
  await expectTouchLayout(scenario);
  scenario.step('the title screen is shown');
  await scenario.expectShown('title_screen');

  scenario.step('Up on the pad shows gate 0, naming the page\'s buttons, the cursor where it starts');
  await scenario.pressControl('up');
  await scenario.expectShown('puzzle_screen', ...THRESHOLD, '1 2 1 2 1 2 1 2 1');

  scenario.step('Shift arms the cursor; Down then shifts column 0 down');
  await latchedShift(scenario, [3, 3], 'down', ...THRESHOLD, '2 2 1 1 1 2 1 2 1');
  scenario.step('Undo takes the shift back, Redo makes it again');
  await scenario.pressControl('undo');
  await scenario.expectShown('puzzle_screen', ...THRESHOLD, '1 2 1 2 1 2 1 2 1');
  await scenario.pressControl('redo');
  await scenario.expectShown('puzzle_screen', ...THRESHOLD, '2 2 1 1 1 2 1 2 1');
  scenario.step('Reset puts the lock back as the gate began');
  await scenario.pressControl('reset');
  await scenario.expectShown('puzzle_screen', ...THRESHOLD, '1 2 1 2 1 2 1 2 1');

  scenario.step('Shift and Down, Shift and Right, Shift and Up open gate 0: gate 1 appears');
  await latchedShift(scenario, [3, 3], 'down', ...THRESHOLD, '2 2 1 1 1 2 1 2 1');
  await latchedShift(scenario, [3, 3], 'right', ...THRESHOLD, '1 2 . 2 1 . . . .');
  await latchedShift(scenario, [2, 2], 'up', ...PILGRIMAGE);
  await expectSteadyPage(scenario, 4);

  scenario.step('Hint outlines the line to shift');
  await scenario.pressControl('hint');
  await scenario.expectShown('hint_shown', 'line', 3, 3, 'plain');

  await expectLetGo(scenario, 'a finger the browser takes back', async () => {
    await scenario.page.touch('touchCancel');
  });
  await expectLetGo(scenario, 'a tab hidden under a held finger', async () => {
    const tab = await scenario.browser.openTab();
    if (!(await scenario.page.waitForFunction(() => document.visibilityState === 'hidden',
                                              WAIT_LIMIT_MS))) {
      scenario.fail('the page is not hidden behind the other tab');
    }
    await scenario.browser.closeTab(tab);
  }, async () => {
    await scenario.page.touch('touchEnd');
  });

  if (await scenario.page.evaluate(() => document.fullscreenEnabled)) {
    scenario.step('Full switches to full screen, the buttons still beside the canvas');
    await scenario.pressControl('full screen');
    await waitForFullScreen(scenario, true);
    await expectCanvas(scenario, fullBlock, { centred: false });
    await expectTouchLayout(scenario);
    scenario.step('Full again returns to the page');
    await scenario.pressControl('full screen');
    await waitForFullScreen(scenario, false);
  }
  await expectSteadyPage(scenario, 4);
  await expectTouchLayout(scenario);
  if (phone === PHONE_UPRIGHT) {
    scenario.step('the phone turned on its side: the buttons beside the canvas, still at 4x');
    await scenario.page.setViewport(PHONE_ON_ITS_SIDE);
    await expectCanvas(scenario, 4);
    await expectTouchLayout(scenario);
  }
  scenario.expectNoConsoleErrors();
}

// Phones and tablets, from the smallest the game is made for up, upright
// and on their sides, at two device pixels to one, and the phone the other
// scenarios play on; each with the largest block of device pixels a logical
// pixel that leaves the buttons room, in the window and in full screen.
const TOUCH_SCREENS = [
  { width: 320, height: 568, ratio: 2, block: 2, fullBlock: 2 },
  { width: 568, height: 320, ratio: 2, block: 2, fullBlock: 2 },
  { width: 360, height: 640, ratio: 2, block: 2, fullBlock: 2 },
  { width: 640, height: 360, ratio: 2, block: 2, fullBlock: 2 },
  { width: 390, height: 844, ratio: 3, block: 4, fullBlock: 4 },
  { width: 844, height: 390, ratio: 3, block: 4, fullBlock: 5 },
  { width: 768, height: 1024, ratio: 2, block: 6, fullBlock: 6 },
  { width: 1024, height: 768, ratio: 2, block: 5, fullBlock: 5 },
];

// Every screen of TOUCH_SCREENS in turn, on one page: the title speaks of
// taps and names the finger's controls, and the buttons stand whole, apart,
// at least a fingertip large, clear of the canvas, which shows the game at
// a whole block of at least two device pixels, in the window and in full
// screen. Each screen's whole picture is kept as screen-WxH(-full).png.
async function scenarioTouchScreens(scenario) {
  const screen = (at) => ({ ...at, mobile: true, touch: true });
  await scenario.open(SITE, screen(TOUCH_SCREENS[0]));
  await scenario.waitForFrames();
  scenario.step('the title speaks of taps and names the finger\'s controls');
  await scenario.expectShown('title_screen');
  const keep = async (at, name) => fs.writeFileSync(
      path.join(scenario.dir, `screen-${at.width}x${at.height}${name}.png`),
      await scenario.page.screenshot({ x: 0, y: 0, width: at.width, height: at.height }));
  const fullScreen = await scenario.page.evaluate(() => document.fullscreenEnabled);
  for (const at of TOUCH_SCREENS) {
    scenario.step(`${at.width}x${at.height} at ${at.ratio} device pixels to one`);
    await scenario.page.setViewport(screen(at));
    if (at.block < 2 || at.fullBlock < 2) {
      scenario.fail('a block under two device pixels is not readable');
    }
    await expectCanvas(scenario, at.block);
    await expectTouchLayout(scenario);
    await keep(at, '');
    const sizes = await scenario.page.evaluate(() => ['pad', 'actions'].map((group) => {
      const box = document.querySelector(`#${group} button`).getBoundingClientRect();
      return `${box.width}x${box.height}`;
    }));
    console.log(`   ${at.width}x${at.height}: block ${at.block}, pad ${sizes[0]}, ` +
                `the others ${sizes[1]} CSS pixels`);
    if (fullScreen) {
      scenario.step(`${at.width}x${at.height} in full screen`);
      await scenario.pressControl('full screen');
      await waitForFullScreen(scenario, true);
      await expectCanvas(scenario, at.fullBlock, { centred: false });
      await expectTouchLayout(scenario);
      await keep(at, '-full');
      await scenario.pressControl('full screen');
      await waitForFullScreen(scenario, false);
    }
  }
  scenario.expectNoConsoleErrors();
}

// A whole run on the phone, of a seed the page is given (its random source
// answers zeros), so that the tool beside the page knows its gates: each gate
// opened by swipes along the lines the game's own hint names
// (talmeth-run --hint), each once the lock is seen at rest after the one
// before. The trove's last line speaks of a tap; a tap ends the game, the
// page then says how to play again over that line, and a tap there starts a
// new run on the title.
const WHOLE_RUN_SEED = 0;
const WHOLE_RUN_PAGE_SCRIPT = 'crypto.getRandomValues = (array) => array.fill(0);';

// The whole run of the seed above, from the title to the trove, played by
// swipes on the phone's page that SCENARIO has opened; AFTER_GATE(gate) is
// awaited once each gate but the last is seen open and the next named.
// Answers when the title was tapped, when gate 0 was seen and when the last
// swipe was made (Date.now()).
async function playWholeRun(scenario, afterGate = async () => {}) {
  const tool = path.join(SITE, '..', 'tools', 'talmeth-run.js');
  const ask = (args, input = '') => {
    const answer = spawnSync(process.execPath, [tool, ...args, String(WHOLE_RUN_SEED)],
                             { input, encoding: 'utf8' });
    if (answer.status !== 0) {
      scenario.fail(`talmeth-run ${args.join(' ')} answered ${answer.status}: ${answer.stderr}`);
    }
    return answer.stdout.trim();
  };
  const names = ask([]).split('\n').map((line) => line.split('\t')[1]);
  // The swipe that makes a shift such as U3 (column 3 up) or L0 (row 0 left),
  // from the line's first cell.
  const swipeOf = (shift) => {
    const index = Number(shift.slice(1));
    const from = 'UD'.includes(shift[0]) ? cell(index, 0) : cell(0, index);
    const [dx, dy] = { U: [0, -1], D: [0, 1], L: [-1, 0], R: [1, 0] }[shift[0]];
    return [from, beside(from, dx, dy)];
  };
  scenario.step('a tap on the title shows gate 0; its known way by swipes opens it');
  await scenario.expectShown('title_screen');
  const tapped = Date.now();
  await scenario.tapScreen([128, 112]);
  await scenario.expectShown('puzzle_screen', ...THRESHOLD, '1 2 1 2 1 2 1 2 1');
  const gateZeroSeen = Date.now();
  let lastSwipe = 0;
  // The first gate's words over and beside its lock hide the lock from a
  // reading of the whole board: its pictures are known instead.
  await scenario.followFirstGateWay(async (direction) => {
    await scenario.swipe(cell(0, 0), beside(cell(0, 0), ...SWIPES[direction]));
  });
  let shifts = FIRST_GATE_WAY.length;
  for (const [gate, name] of names.entries()) {
    if (gate === 0) {
      continue;
    }
    const way = [];
    for (let next = ask(['--hint'], `${gate}\t`); next !== 'open';
         next = ask(['--hint'], `${gate}\t${way.join(' ')}`)) {
      if (!/^[UDLR]\d+$/.test(next) || way.length > 150) {
        scenario.fail(`the hint for gate ${gate} after ${way.join(' ')} is '${next}'`);
      }
      way.push(next);
    }
    scenario.step(`gate ${gate}, ${name}, opened by ${way.join(' ')}`);
    await scenario.expectShown('lock_at_rest');
    for (const [step, shift] of way.entries()) {
      const [grid] = scenario.seen('lock.txt').slice(4);
      await scenario.swipe(...swipeOf(shift));
      lastSwipe = Date.now();
      if (step < way.length - 1) {
        await scenario.expectShown('lock_at_rest', grid);
      }
    }
    shifts += way.length;
    if (gate + 1 < names.length) {
      await scenario.expectShown('gate_named', names[gate + 1]);
      await afterGate(gate);
    }
  }
  console.log(`   ${names.length} gates opened by ${shifts} swipes`);
  return { tapped, gateZeroSeen, lastSwipe };
}

// How long the tab is hidden in the middle of the run: the time it stood in
// front counts, this not.
const HIDDEN_MS = 20000;

// The page notes how long it was hidden by its own visibility events.
const HIDDEN_TIME_PAGE_SCRIPT = `
  window.testHiddenMs = 0;
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      window.testHiddenSince = performance.now();
    } else {
      window.testHiddenMs += performance.now() - window.testHiddenSince;
    }
  });`;

// The run is hidden behind another tab for 20 s between gates 1 and 2, and
// the trove's TIME leaves those 20 s out: cut to whole seconds, it lies
// between the time from gate 0 seen to the last swipe and the time from the
// tap on the title to the trove seen, each less the time hidden.
async function scenarioPhoneWholeRun(scenario) {
  await scenario.open(SITE, PHONE_UPRIGHT, [], WHOLE_RUN_PAGE_SCRIPT + HIDDEN_TIME_PAGE_SCRIPT);
  await scenario.waitForFrames();
  const times = await playWholeRun(scenario, async (gate) => {
    if (gate !== 1) {
      return;
    }
    scenario.step(`another tab in front hides the page for ${HIDDEN_MS / 1000} s`);
    const tab = await scenario.browser.openTab();
    if (!(await scenario.page.waitForFunction(() => document.visibilityState === 'hidden',
                                              WAIT_LIMIT_MS))) {
      scenario.fail('the page is not hidden behind the other tab');
    }
    await sleep(HIDDEN_MS);
    await scenario.browser.closeTab(tab);
    if (!(await scenario.page.waitForFunction(() => document.visibilityState === 'visible',
                                              WAIT_LIMIT_MS))) {
      scenario.fail('the page is still hidden');
    }
  });

  scenario.step('the trove says that a tap ends the game');
  await scenario.expectShown('trove_ending', 'Tap to end the game');
  const troveSeen = Date.now();
  const hidden = await scenario.page.evaluate(() => window.testHiddenMs);
  if (hidden < HIDDEN_MS) {
    scenario.fail(`the page was hidden for only ${hidden} ms`);
  }
  const least = Math.max(0, Math.floor((times.lastSwipe - times.gateZeroSeen - hidden) / 1000) - 1);
  const most = Math.ceil((troveSeen - times.tapped - hidden) / 1000) + 1;
  scenario.step(`TIME is ${least} to ${most} s: the ${(hidden / 1000).toFixed(1)} s hidden left out`);
  await scenario.expectShown('trove_time', least, most);
  console.log(`   TIME ${scenario.seen('time.txt')[0]} s; ` +
              `${((troveSeen - times.tapped) / 1000).toFixed(1)} s from the title's tap to the trove`);
  scenario.step('a tap ends it: the page says how to play again');
  await scenario.tapScreen([128, 112]);
  if (!(await scenario.page.waitForFunction(() => !document.getElementById('again').hidden,
                                            WAIT_LIMIT_MS))) {
    scenario.fail('the page says nothing once the game is over');
  }
  const again = await scenario.page.evaluate(() => {
    const line = document.getElementById('again');
    return { text: line.textContent, box: line.getBoundingClientRect().toJSON(),
             canvas: document.getElementById('canvas').getBoundingClientRect().toJSON() };
  });
  fs.writeFileSync(path.join(scenario.dir, 'over.png'),
                   await scenario.page.screenshot({ x: 0, y: 0, width: PHONE_UPRIGHT.width,
                                                    height: PHONE_UPRIGHT.height }));
  const inside = again.box.x >= again.canvas.x - 0.5 && again.box.y >= again.canvas.y - 0.5 &&
                 again.box.x + again.box.width <= again.canvas.x + again.canvas.width + 0.5 &&
                 again.box.y + again.box.height <= again.canvas.y + again.canvas.height + 0.5;
  if (again.text !== 'Tap to play again' || !inside) {
    scenario.fail(`the page says '${again.text}' at ${JSON.stringify(again.box)}, over the ` +
                  `canvas at ${JSON.stringify(again.canvas)}`);
  }
  scenario.step('a tap starts a new run on the title');
  await scenario.page.evaluate(() => { window.testOldPage = true; });
  await scenario.tapScreen([128, 112]);
  const started = Date.now();
  for (;;) {
    const fresh = await scenario.page.evaluate(
        () => !window.testOldPage && typeof Module === 'object' && Module.frames > 0)
      .catch(() => false);
    if (fresh) {
      break;
    }
    if (Date.now() - started > WAIT_LIMIT_MS) {
      scenario.fail('no new run started after the tap');
    }
    await sleep(200);
  }
  await scenario.expectShown('title_screen');
  scenario.expectNoConsoleErrors();
}

// A copy of the site whose packed glyphs.png is garbage: the game says so
// in a line over the game and once on the console, and plays on.
function damagedSite(dir) {
  fs.cpSync(SITE, dir, { recursive: true });
  const loader = fs.readFileSync(path.join(dir, 'talmeth.js'), 'utf8');
  const entry = /"filename":\s*"\/content\/glyphs\.png",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/
                    .exec(loader);
  if (!entry) {
    throw new Error('content/glyphs.png is not listed in the packed content');
  }
  const data = fs.readFileSync(path.join(dir, 'talmeth.data'));
  data.fill(0x5a, Number(entry[1]), Number(entry[2]));
  fs.writeFileSync(path.join(dir, 'talmeth.data'), data);
}

async function scenarioDamagedContent(scenario) {
  const site = path.join(scenario.dir, 'site');
  damagedSite(site);
  await scenario.open(site, { width: 1280, height: 1024 });
  await scenario.waitForFrames();
  scenario.step('a line over the game names glyphs.png as damaged; a tap takes it away');
  const warned = '  glyphs.png: damaged, not a picture';
  if (!(await scenario.page.waitForFunction(
      (wanted) => !document.getElementById('alert').hidden &&
                  document.getElementById('alert').textContent.includes(wanted),
      WAIT_LIMIT_MS, warned))) {
    scenario.fail(`no line '${warned}' over the game`);
  }
  const warning = await scenario.page.evaluate(() => {
    const line = document.getElementById('alert');
    const box = line.getBoundingClientRect();
    return { text: line.textContent, x: box.x + box.width / 2, y: box.y + box.height / 2 };
  });
  console.log(`   the page says: ${warning.text.replace(/\n/g, '\n   | ')}`);
  fs.writeFileSync(path.join(scenario.dir, 'warning.png'),
                   await scenario.page.screenshot({ x: 0, y: 0, width: 1280, height: 1024 }));
  await scenario.page.click(warning.x, warning.y);
  if (!(await scenario.page.waitForFunction(() => document.getElementById('alert').hidden,
                                            WAIT_LIMIT_MS))) {
    scenario.fail('the line over the game stays after a tap');
  }
  scenario.step('the title screen is shown');
  await scenario.expectShown('title_screen');
  // Without glyphs.png the lock shows neither its glyphs nor the cursor: the
  // gate's name tells that the puzzle screen is up, and full screen that the
  // game still takes its keys.
  scenario.step('Return shows gate 0, Threshold, without the lock\'s glyphs');
  await scenario.press('Enter');
  await scenario.expectShown('gate_named', 'Threshold');
  scenario.step('the game plays on: F switches to full screen and back');
  await scenario.pressFullScreenKey();
  await waitForFullScreen(scenario, true);
  await scenario.pressFullScreenKey();
  await waitForFullScreen(scenario, false);
  scenario.step('the unseen lock shifted three times: the game keeps drawing frames');
  await scenario.page.keyDown('Space');
  for (const direction of ['ArrowDown', 'ArrowRight', 'ArrowUp']) {
    await scenario.press(direction);
  }
  await scenario.page.keyUp('Space');
  const frames = await scenario.page.evaluate(() => Module.frames);
  if (!(await scenario.page.waitForFunction((from) => Module.frames >= from + 10, WAIT_LIMIT_MS,
                                            frames))) {
    scenario.fail('the game stopped drawing frames');
  }
  scenario.step('one console line naming glyphs.png, besides the warning\'s own lines');
  const expected = /^Unable to load glyphs\.png: /;
  const warningLines = new Set(warning.text.split('\n'));
  const lines = scenario.errors.filter((line) => expected.test(line));
  const others = scenario.errors.filter((line) => !expected.test(line) && !warningLines.has(line));
  if (lines.length !== 1 || others.length !== 0) {
    scenario.fail(`console errors:\n  ${scenario.errors.join('\n  ') || '(none)'}`);
  }
}

// A copy of the site without its packed content: the page's status line says
// where the game looked for it.
async function scenarioNoContent(scenario) {
  const site = path.join(scenario.dir, 'site');
  fs.cpSync(SITE, site, { recursive: true });
  fs.rmSync(path.join(site, 'talmeth.data'));
  await scenario.open(site, { width: 1280, height: 1024 });
  scenario.step('the status line names the content file the game looked for');
  const expected = `could not be loaded from ${scenario.server.url}talmeth.data.`;
  const shown = await scenario.page.waitForFunction(
      (wanted) => document.getElementById('status').textContent.includes(wanted), WAIT_LIMIT_MS,
      expected);
  const status = await scenario.page.evaluate(() => document.getElementById('status').textContent);
  if (!shown) {
    scenario.fail(`the status line says '${status}'`);
  }
  console.log(`   the page says: ${status}`);
  fs.writeFileSync(path.join(scenario.dir, 'page.png'),
                   await scenario.page.screenshot({ x: 0, y: 0, width: 1280, height: 1024 }));
}

// The soak: long play on one page, as a player leaves a tab open. Random
// moves, shifts, undos and resets (the first gate opened on the way, the
// later ones beyond blind keys), full screen in and out, and in the middle
// the tab hidden behind another for a while and shown again. The page's
// memory is taken at the start, after the warm-up and at the end: what the
// game allocates it allocates early, so the WebAssembly memory must not grow
// after the warm-up, and the JavaScript heap only within a generous bound.
// TALMETH_WEB_SOAK_SECONDS sets the length (90 s by default, scripts/web
// --soak plays 30 minutes), TALMETH_WEB_SOAK_SEED the keys.
const SOAK_SECONDS = Number(process.env.TALMETH_WEB_SOAK_SECONDS || 90);
const SOAK_SEED = Number(process.env.TALMETH_WEB_SOAK_SEED || Math.floor(Math.random() * 2 ** 31));
// Far above the few hundred KB a garbage-collected heap moves by while the
// page plays; a leak of a frame's worth of objects would pass it in minutes.
const SOAK_HEAP_GROWTH_LIMIT = 16 * 2 ** 20;
const SOAK_FULL_SCREEN_EVERY_MS = 20000;
const SOAK_FRAME_CHECK_EVERY_MS = 10000;

const mebibytes = (bytes) => `${(bytes / 2 ** 20).toFixed(2)} MiB`;

// Keys for a seed, the same on every machine (mulberry32).
function keyChooser(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
  return { next, pick: (items) => items[Math.floor(next() * items.length)] };
}

class Soak {
  constructor(scenario) {
    this.scenario = scenario;
    this.page = scenario.page;
    this.chooser = keyChooser(SOAK_SEED);
    this.started = Date.now();
    this.counts = { moves: 0, shifts: 0, undos: 0, resets: 0, 'full screen': 0 };
    this.full = false;
    this.lastFullScreen = Date.now();
    this.lastCheck = { at: Date.now(), frames: 0 };
  }

  elapsed() {
    return (Date.now() - this.started) / 1000;
  }

  frames() {
    return this.page.evaluate(() => Module.frames);
  }

  async memory(label) {
    const sample = {
      at: this.elapsed(),
      wasm: await this.page.evaluate(() => Module.HEAP8.length),
      heap: await this.page.heapUsed(),
    };
    console.log(`   memory ${label} (${sample.at.toFixed(0)} s): WebAssembly ` +
                `${mebibytes(sample.wasm)}, JavaScript heap ${mebibytes(sample.heap)}`);
    return sample;
  }

  // The game must keep drawing while it is played.
  async expectDrawing() {
    const frames = await this.frames();
    if (frames <= this.lastCheck.frames) {
      this.scenario.fail(`no frame drawn in ${((Date.now() - this.lastCheck.at) / 1000).toFixed(0)} s ` +
                         `(${frames} frames in all)`);
    }
    this.lastCheck = { at: Date.now(), frames };
  }

  async toggleFullScreen() {
    this.full = !this.full;
    await this.scenario.pressFullScreenKey();
    await waitForFullScreen(this.scenario, this.full);
    this.counts['full screen']++;
    this.lastFullScreen = Date.now();
  }

  // One thing a player does, then a pause of a player's length: short
  // enough that some keys land while a shift is still animated.
  async act() {
    const roll = this.chooser.next();
    const direction = this.chooser.pick(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight']);
    if (roll < 0.4) {
      await this.page.press(direction);
      this.counts.moves++;
    } else if (roll < 0.75) {
      await this.page.keyDown('Space');
      await sleep(50);
      await this.page.press(direction);
      await this.page.keyUp('Space');
      this.counts.shifts++;
    } else if (roll < 0.9) {
      await this.page.press('KeyX');
      this.counts.undos++;
    } else {
      await this.page.press('Tab');
      this.counts.resets++;
    }
    await sleep(50 + this.chooser.next() * 350);
  }

  async playUntil(seconds) {
    while (this.elapsed() < seconds) {
      await this.act();
      if (Date.now() - this.lastFullScreen >= SOAK_FULL_SCREEN_EVERY_MS) {
        await this.toggleFullScreen();
      }
      if (Date.now() - this.lastCheck.at >= SOAK_FRAME_CHECK_EVERY_MS) {
        await this.expectDrawing();
      }
    }
  }

  // Frames drawn and CPU seconds of all chromium's processes over SECONDS
  // without a key.
  async idle(seconds) {
    const chromium = this.scenario.browser.process.pid;
    const frames = await this.frames();
    const cpu = treeCpuSeconds(chromium);
    await sleep(seconds * 1000);
    return { frames: (await this.frames()) - frames, cpu: treeCpuSeconds(chromium) - cpu };
  }
}

async function scenarioSoak(scenario) {
  const seconds = SOAK_SECONDS;
  const warmUp = Math.min(60, seconds / 2);
  const hiddenFor = Math.min(120, Math.max(10, Math.round(seconds / 10)));
  const hideAt = Math.max(warmUp, (seconds - 2 * hiddenFor) / 2);
  console.log(`   ${seconds} s of play with keys of seed ${SOAK_SEED} ` +
              `(TALMETH_WEB_SOAK_SEED=${SOAK_SEED} plays them again); ` +
              `the tab hidden for ${hiddenFor} s from ${(hideAt + hiddenFor).toFixed(0)} s`);
  await scenario.open(SITE, { width: 1280, height: 1024 });
  await scenario.waitForFrames();
  scenario.step('Return shows gate 0');
  await scenario.press('Enter');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  const soak = new Soak(scenario);
  const start = await soak.memory('at the start');

  scenario.step('three shifts open gate 0 and gate 1 appears');
  await scenario.openFirstGate();

  scenario.step(`random play until ${warmUp} s`);
  await soak.playUntil(warmUp);
  const warm = await soak.memory('after the warm-up');
  if (hideAt > warmUp) {
    scenario.step(`random play until ${hideAt.toFixed(0)} s`);
    await soak.playUntil(hideAt);
  }

  // Another tab would take the page out of full screen behind the game's
  // back: the window is where a player leaves a tab from.
  if (soak.full) {
    await soak.toggleFullScreen();
  }
  scenario.step(`the page in front, left alone for ${hiddenFor} s`);
  const visible = await soak.idle(hiddenFor);
  scenario.step(`another tab in front hides the page for ${hiddenFor} s`);
  const tab = await scenario.browser.openTab();
  if (!(await scenario.page.waitForFunction(() => document.visibilityState === 'hidden',
                                            WAIT_LIMIT_MS))) {
    scenario.fail('the page is not hidden behind the other tab');
  }
  const hidden = await soak.idle(hiddenFor);
  scenario.step('the other tab closed, the page is shown and draws again');
  await scenario.browser.closeTab(tab);
  if (!(await scenario.page.waitForFunction(() => document.visibilityState === 'visible',
                                            WAIT_LIMIT_MS))) {
    scenario.fail('the page is still hidden');
  }
  const shownAt = await soak.frames();
  if (!(await scenario.page.waitForFunction((from) => Module.frames >= from + 10, WAIT_LIMIT_MS,
                                            shownAt))) {
    scenario.fail(`fewer than 10 frames drawn in ${WAIT_LIMIT_MS / 1000} s after the page was shown`);
  }
  const rate = (span) => `${span.frames} frames (${(span.frames / hiddenFor).toFixed(1)} a second), ` +
                         `chromium's CPU ${span.cpu.toFixed(2)} s ` +
                         `(${(100 * span.cpu / hiddenFor).toFixed(1)} % of a core)`;
  console.log(`   ${hiddenFor} s in front:  ${rate(visible)}`);
  console.log(`   ${hiddenFor} s hidden:    ${rate(hidden)}`);
  soak.lastCheck = { at: Date.now(), frames: await soak.frames() };

  scenario.step('a hidden page draws no frames, or nearly none');
  if (hidden.frames > Math.max(5, visible.frames / 20)) {
    scenario.fail(`${hidden.frames} frames drawn while hidden, ${visible.frames} in front`);
  }

  scenario.step(`random play until ${seconds} s`);
  await soak.playUntil(seconds);
  await soak.expectDrawing();
  const end = await soak.memory('at the end');
  console.log(`   ${Object.entries(soak.counts).map(([what, count]) => `${count} ${what}`).join(', ')}; ` +
              `${await soak.frames()} frames drawn in ${soak.elapsed().toFixed(0)} s`);

  scenario.step('the WebAssembly memory did not grow after the warm-up');
  if (end.wasm > warm.wasm) {
    scenario.fail(`it grew from ${mebibytes(warm.wasm)} to ${mebibytes(end.wasm)} ` +
                  `(${mebibytes(start.wasm)} at the start)`);
  }
  scenario.step(`the JavaScript heap grew by less than ${mebibytes(SOAK_HEAP_GROWTH_LIMIT)} after the warm-up`);
  if (end.heap - warm.heap > SOAK_HEAP_GROWTH_LIMIT) {
    scenario.fail(`it grew from ${mebibytes(warm.heap)} to ${mebibytes(end.heap)}`);
  }
  scenario.expectNoConsoleErrors();
}

// CPU seconds of a process and all its descendants (chromium's renderer and
// GPU processes), from /proc.
function treeCpuSeconds(rootPid) {
  const stats = fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).flatMap((pid) => {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      return [{ pid: Number(pid), ppid: Number(fields[1]),
                ticks: Number(fields[11]) + Number(fields[12]) }];
    } catch {
      return [];
    }
  });
  const tree = new Set([rootPid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const stat of stats) {
      if (tree.has(stat.ppid) && !tree.has(stat.pid)) {
        tree.add(stat.pid);
        grown = true;
      }
    }
  }
  const ticksPerSecond = 100;
  return stats.filter((stat) => tree.has(stat.pid)).reduce((sum, stat) => sum + stat.ticks, 0) /
         ticksPerSecond;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A copy of the site whose page runs bench/web_floor.js in place of the
// game: the same page, one whole-screen texture drawn per frame.
function floorSite(dir) {
  fs.mkdirSync(dir, { recursive: true });
  const page = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
  // Without the game's files, and without the head's early start on them.
  const floorPage = page.replace('<script async src="talmeth.js"></script>',
                                 '<script src="web_floor.js"></script>')
    .replace(/<link rel="preload"[^>]*>\n/g, '')
    .replace(/<script id="early-start">[^]*?<\/script>\n/, '');
  if (!floorPage.includes('web_floor.js') || /(src|href)="talmeth\./.test(floorPage) ||
      floorPage.includes('early-start')) {
    throw new Error('the page does not load the game\'s files as the floor expects');
  }
  fs.writeFileSync(path.join(dir, 'index.html'), floorPage);
  fs.copyFileSync('bench/web_floor.js', path.join(dir, 'web_floor.js'));
}

// The frames drawn, the game's own step, the page's main thread and all of
// chromium's CPU over SECONDS, per frame.
async function frameCost(scenario, seconds) {
  const busy = async () => (await scenario.page.metrics()).TaskDuration;
  await scenario.page.evaluate(() => {
    window.frameCost = { frames: 0, ms: 0, started: 0 };
    Module.preMainLoop = () => { window.frameCost.started = performance.now(); };
    Module.postMainLoop = () => {
      window.frameCost.frames++;
      window.frameCost.ms += performance.now() - window.frameCost.started;
    };
  });
  const chromium = scenario.browser.process.pid;
  const busyBefore = await busy();
  const cpuBefore = treeCpuSeconds(chromium);
  await sleep(seconds * 1000);
  const busyAfter = await busy();
  const cpuAfter = treeCpuSeconds(chromium);
  const cost = await scenario.page.evaluate(() => window.frameCost);
  const perFrame = (secondsTaken) => secondsTaken * 1000 / cost.frames;
  return { fps: cost.frames / seconds, step: cost.ms / cost.frames,
           main: perFrame(busyAfter - busyBefore), cpu: perFrame(cpuAfter - cpuBefore) };
}

const BENCH_SECONDS = 10;
const UNLIMITED = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];

// One page's figures, in the window and in full screen: the game's on its
// puzzle screen, the floor's as it is. With ARGS, chromium's frame rate
// unlimited, the window alone.
async function benchPage(label, site, { game, args = [], fullScreen = true }) {
  const scenario = new Scenario(`bench-${label}`);
  const rows = {};
  try {
    await scenario.open(site, { width: 1280, height: 1024 }, args);
    await scenario.waitForFrames();
    if (game) {
      await scenario.press('Enter');
      await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
    }
    rows.window = await frameCost(scenario, BENCH_SECONDS);
    if (fullScreen) {
      await scenario.pressFullScreenKey();
      await waitForFullScreen(scenario, true);
      await scenario.paintedPlacement();
      rows['full screen'] = await frameCost(scenario, BENCH_SECONDS);
    }
  } finally {
    await scenario.close();
  }
  for (const [where, row] of Object.entries(rows)) {
    console.log(`${(label + ', ' + where).padEnd(34)} ${row.fps.toFixed(1).padStart(6)} ` +
                `${(game ? row.step.toFixed(3) : '-').padStart(8)} ` +
                `${row.main.toFixed(3).padStart(8)} ${row.cpu.toFixed(3).padStart(8)}`);
  }
  return rows;
}

const BENCH_LOADS = 5;

// One load of SITE's page and where its start-up time went, in ms since
// navigation: when each of its files had come, when main() began (the code
// compiled and the content unpacked), when the first frame was drawn, and
// when the audio output was open, after it, and how long opening it took.
// An older page that tells less leaves its figures out.
async function startUp(site, label, viewport) {
  const load = new Scenario(`bench-load-${label}`);
  try {
    await load.open(site, viewport);
    await load.waitForFrames();
    await load.page.waitForFunction(
        () => Module.audioOpenedMs != null || !Module.SDL2?.audioContext?.standIn, WAIT_LIMIT_MS);
    return await load.page.evaluate(() => {
      const come = Object.fromEntries(performance.getEntriesByType('resource')
        .filter((entry) => /talmeth\.(js|wasm|data)$/.test(entry.name))
        .map((entry) => [entry.name.replace(/.*\//, ''), entry.responseEnd]));
      return { ...come, 'main()': Module.mainStartMs, 'first frame': Module.firstFrameMs,
               'audio open': Module.audioOpenedMs, 'opening audio': Module.audioOpeningMs };
    });
  } finally {
    await load.close();
  }
}

// Where the first frame is timed: a desktop's window, and the phone with its
// main thread slowed down as a phone's is beside a desktop's (the factor
// chromium's own tools take for a phone of middle range).
const START_UP_SCREENS = [
  { label: 'desktop', viewport: { width: 1280, height: 1024 } },
  { label: 'phone', viewport: { ...PHONE_UPRIGHT, cpuSlowdown: 4 } },
];

// The first frame of SITE's page, and of the page of TALMETH_WEB_BASELINE
// if set, their loads taking turns, on each screen: the medians and what
// led to them.
async function benchStartUp(pages) {
  for (const screen of START_UP_SCREENS) {
    console.log(`== start-up, ${screen.label}: ${JSON.stringify(screen.viewport)}`);
    await benchStartUpOn(pages, screen);
  }
}

async function benchStartUpOn(pages, screen) {
  const loads = pages.map(() => []);
  for (let run = 0; run < BENCH_LOADS; run++) {
    for (const [index, page] of pages.entries()) {
      loads[index].push(await startUp(page.site, `${screen.label}-${page.label}-${run}`,
                                      screen.viewport));
    }
  }
  for (const [index, page] of pages.entries()) {
    const firstFrames = loads[index].map((load) => load['first frame']);
    console.log(`${page.label === 'game' ? '' : `${page.label}: `}first frame after navigation: ` +
                `median ${median(firstFrames).toFixed(0)} ms ` +
                `(${firstFrames.map((ms) => ms.toFixed(0)).join(', ')} ms)`);
    const phases = ['talmeth.js', 'talmeth.data', 'talmeth.wasm', 'main()', 'first frame',
                    'audio open', 'opening audio']
      .filter((phase) => loads[index].every((load) => typeof load[phase] === 'number'))
      .map((phase) => `${phase} ${median(loads[index].map((load) => load[phase])).toFixed(0)}`);
    console.log(`  medians, ms: ${phases.join(', ')} (files: when they had come; main(): ` +
                'when it began; opening audio: how long it took, after the first frame)');
  }
}

// The page's figures: time from navigation to the first drawn title frame,
// and what it is made of; then frames a second and ms per frame on the
// puzzle screen beside the floor page, and beside the page of another build
// if TALMETH_WEB_BASELINE names its site folder; then frames a second with
// chromium's frame rate unlimited.
async function bench() {
  const baselineSite = process.env.TALMETH_WEB_BASELINE;
  await benchStartUp([{ label: 'game', site: SITE },
                      ...(baselineSite ? [{ label: 'baseline', site: path.resolve(baselineSite) }]
                                       : [])]);

  const floor = path.join(ARTIFACTS, 'bench-floor-site');
  floorSite(floor);
  console.log(`\n${BENCH_SECONDS} s each at 1280x1024; ms per frame: the game's step, ` +
              'the page\'s main thread, CPU of all chromium\'s processes');
  console.log(`${'page'.padEnd(34)} ${'fps'.padStart(6)} ${'step'.padStart(8)} ` +
              `${'main'.padStart(8)} ${'cpu'.padStart(8)}`);
  const game = await benchPage('game', SITE, { game: true });
  const least = await benchPage('floor', floor, { game: false });
  const baseline = baselineSite
    ? await benchPage('baseline', path.resolve(baselineSite), { game: true }) : null;
  await benchPage('game, frame rate unlimited', SITE,
                  { game: true, args: UNLIMITED, fullScreen: false });
  await benchPage('floor, frame rate unlimited', floor,
                  { game: false, args: UNLIMITED, fullScreen: false });

  console.log('');
  for (const where of ['window', 'full screen']) {
    console.log(`${where}: main thread ${(game[where].main / least[where].main).toFixed(2)}x ` +
                'the floor\'s' +
                (baseline ? `; all of chromium ${(game[where].cpu / baseline[where].cpu).toFixed(2)}x ` +
                            'the baseline\'s' : ''));
  }
}

// The files of a site folder that its service worker keeps, with their
// SHA-256: all of them but the worker itself.
function siteFiles(siteDir) {
  return fs.readdirSync(siteDir, { recursive: true })
    .filter((name) => fs.statSync(path.join(siteDir, name)).isFile() && name !== 'service-worker.js')
    .sort()
    .map((name) => [name, crypto.createHash('sha256').update(fs.readFileSync(path.join(siteDir, name)))
                            .digest('hex')]);
}

// The release a site folder's service worker names.
function releaseOf(siteDir) {
  const worker = fs.readFileSync(path.join(siteDir, 'service-worker.js'), 'utf8');
  return /^const RELEASE = '([^']+)';$/m.exec(worker)[1];
}

// The caches of the page's origin: each name, with each kept address, the
// SHA-256 of its body and its type.
function cachesOfThePage(scenario) {
  return scenario.page.evaluate(async () => {
    const hex = (buffer) => [...new Uint8Array(buffer)]
      .map((byte) => byte.toString(16).padStart(2, '0')).join('');
    const kept = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      kept[name] = [];
      for (const request of await cache.keys()) {
        const response = await cache.match(request);
        kept[name].push([request.url, hex(await crypto.subtle.digest('SHA-256',
                                                                     await response.arrayBuffer())),
                         response.headers.get('Content-Type')]);
      }
    }
    return kept;
  });
}

// The page's service worker active, and its release's cache, the only one,
// holding every file of SITE_DIR byte for byte, each of the type it was
// served with. Answers the cache's name.
async function expectKeptWhole(scenario, siteDir) {
  scenario.step('the service worker is active and its cache keeps every file of the site');
  if (!(await scenario.page.waitForFunction(
          async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated',
          WAIT_LIMIT_MS))) {
    scenario.fail('no active service worker');
  }
  const release = releaseOf(siteDir);
  const wanted = siteFiles(siteDir).map(([name, sum]) => [new URL(name, scenario.server.url).href, sum]);
  let kept = {};
  const started = Date.now();
  for (;;) {
    kept = await cachesOfThePage(scenario);
    const names = Object.keys(kept);
    if (names.length === 1 && names[0].endsWith(` ${release}`)) {
      break;
    }
    if (Date.now() - started > WAIT_LIMIT_MS) {
      scenario.fail(`the caches are ${JSON.stringify(names)}, not the one of release ${release}`);
    }
    await sleep(200);
  }
  const [name] = Object.keys(kept);
  const got = kept[name].map(([url, sum]) => [url, sum]).sort();
  if (JSON.stringify(got) !== JSON.stringify(wanted.sort())) {
    const missing = wanted.filter((entry) => !got.some((seen) => seen.join() === entry.join()));
    const extra = got.filter((entry) => !wanted.some((file) => file.join() === entry.join()));
    scenario.fail(`the cache differs from the site: missing or changed ${JSON.stringify(missing)}, ` +
                  `beyond it ${JSON.stringify(extra)}`);
  }
  const wasm = kept[name].find(([url]) => url.endsWith('/talmeth.wasm'));
  if (wasm[2] !== 'application/wasm') {
    scenario.fail(`the kept talmeth.wasm is of type ${wasm[2]}: it could not be compiled as it streams`);
  }
  const bytes = siteFiles(siteDir).reduce(
      (sum, [file]) => sum + fs.statSync(path.join(siteDir, file)).size, 0);
  console.log(`   cache '${name}': ${wanted.length} files, ${bytes} bytes`);
  return name;
}

// The game's ink (game/palette.h), the colour of the installed game's bars.
function inkColour() {
  const palette = fs.readFileSync('game/palette.h', 'utf8');
  return '#' + /constexpr unsigned int kInk = 0x([0-9A-Fa-f]{6});/.exec(palette)[1].toLowerCase();
}

// The manifest as chromium reads it, without errors, and chromium's own
// verdict that the page can be installed; each icon it names and the Apple
// touch icon are pictures of the size they say.
async function expectInstallable(scenario) {
  scenario.step('the manifest is read without errors and names the app, its icons and colours');
  const manifest = await scenario.page.send('Page.getAppManifest');
  if (!manifest.url || manifest.errors.length > 0) {
    scenario.fail(`manifest ${manifest.url || 'not found'}: ${JSON.stringify(manifest.errors)}`);
  }
  const data = JSON.parse(manifest.data);
  const wanted = { name: 'Talmeth', short_name: 'Talmeth', display: 'standalone', orientation: 'any',
                   theme_color: inkColour(), background_color: '#000000' };
  for (const [field, value] of Object.entries(wanted)) {
    if (data[field] !== value) {
      scenario.fail(`the manifest's ${field} is ${JSON.stringify(data[field])}, not '${value}'`);
    }
  }
  const icons = data.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort();
  if (JSON.stringify(icons) !== JSON.stringify(['192x192 any', '512x512 any', '512x512 maskable'])) {
    scenario.fail(`the manifest's icons are ${icons.join(', ')}`);
  }
  scenario.step('each icon is a picture of its size');
  const wrong = await scenario.page.evaluate(async (listed) => {
    const touch = document.querySelector('link[rel="apple-touch-icon"]');
    const all = [...listed, { src: touch?.getAttribute('href'), sizes: '180x180' }];
    const problems = [];
    for (const { src, sizes } of all) {
      try {
        const picture = await createImageBitmap(await (await fetch(src)).blob());
        if (`${picture.width}x${picture.height}` !== sizes) {
          problems.push(`${src} is ${picture.width}x${picture.height}, not ${sizes}`);
        }
      } catch (error) {
        problems.push(`${src}: ${error}`);
      }
    }
    return problems;
  }, data.icons);
  if (wrong.length > 0) {
    scenario.fail(wrong.join('; '));
  }
  scenario.step('chromium finds the page installable');
  const { installabilityErrors } = await scenario.page.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length > 0) {
    scenario.fail(`installability errors: ${JSON.stringify(installabilityErrors)}`);
  }
}

// Installed and offline: the manifest read and the page installable, the
// service worker keeping every file of the site; then the server gone and
// the browser offline, a reload starts the game from the kept files and
// plays gate 0 into gate 1.
async function scenarioOffline(scenario) {
  await scenario.open(SITE, { width: 1280, height: 1024 });
  await scenario.waitForFrames();
  await expectKeptWhole(scenario, SITE);
  await expectInstallable(scenario);

  scenario.step('the network is cut: the server gone, the browser offline');
  scenario.server.close();
  await scenario.page.send('Network.enable');
  await scenario.page.send('Network.emulateNetworkConditions',
                           { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  scenario.step('a reload starts the game from what the worker keeps');
  await scenario.page.goto(scenario.server.url);
  await scenario.waitForFrames();
  if (!(await scenario.page.evaluate(() => navigator.serviceWorker.controller !== null))) {
    scenario.fail('the page is not served by its service worker');
  }
  scenario.step('Return shows gate 0; its known way opens it and gate 1 appears');
  await scenario.expectShown('title_screen');
  await scenario.press('Enter');
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  await scenario.openFirstGate();
  scenario.expectNoConsoleErrors();
}

// A copy of the site in DIR made into another release, VERSION, as a host
// would serve the next one: its page names the version, and its service
// worker is written anew by the build's own step.
function makeRelease(scenario, dir, version) {
  const page = path.join(dir, 'index.html');
  const before = fs.readFileSync(page, 'utf8');
  const after = before.replace(/Talmeth [^ <]+ &middot;/, `Talmeth ${version} &middot;`);
  if (after === before) {
    scenario.fail('the page does not name its version');
  }
  fs.writeFileSync(page, after);
  const written = spawnSync('cmake', [`-DSITE=${dir}`, '-DTEMPLATE=web/service-worker.js',
                                      `-DVERSION=${version}`, `-DOUTPUT=${dir}/service-worker.js`,
                                      '-P', 'cmake/WebServiceWorker.cmake'], { encoding: 'utf8' });
  if (written.status !== 0) {
    scenario.fail(`the service worker of release ${version} could not be written: ${written.stderr}`);
  }
}

// The version the page's footer names.
const pageVersion = (scenario) => scenario.page.evaluate(
    () => /Talmeth (\S+)/.exec(document.getElementById('licences').textContent)[1]);

// A new release on the host while a run is played: the browser fetches it
// in the background and keeps it, the old release's cache goes once the new
// one is in use, and the running page stays the old release, its run going
// on, until the next start, which is the new one's.
async function scenarioNewRelease(scenario) {
  const releases = fs.mkdtempSync(path.join(os.tmpdir(), 'talmeth-releases-'));
  try {
    const first = path.join(releases, 'first'), next = path.join(releases, 'next');
    fs.cpSync(SITE, first, { recursive: true });
    fs.cpSync(SITE, next, { recursive: true });
    makeRelease(scenario, next, '99.0-next');
    await scenario.open(first, { width: 1280, height: 1024 });
    await scenario.waitForFrames();
    const version = await pageVersion(scenario);
    await expectKeptWhole(scenario, first);
    scenario.step('a reload starts the game from what the worker keeps; Return shows gate 0');
    await scenario.page.goto(scenario.server.url);
    await scenario.waitForFrames();
    await scenario.expectShown('title_screen');
    await scenario.press('Enter');
    await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
    await scenario.page.evaluate(() => { window.testRun = 'the first'; });

    scenario.step('the host serves the next release, which the browser finds and keeps');
    scenario.server.setDir(next);
    await scenario.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await expectKeptWhole(scenario, next);
    scenario.step('the running page is still the first release, and its run goes on');
    const still = await scenario.page.evaluate(() => window.testRun);
    if (still !== 'the first' || (await pageVersion(scenario)) !== version) {
      scenario.fail(`the page was started again (${still}, version ${await pageVersion(scenario)})`);
    }
    await scenario.press('ArrowRight');
    await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1', '', 1, 0);

    scenario.step('the next start is the next release');
    await scenario.page.goto(scenario.server.url);
    await scenario.waitForFrames();
    if ((await pageVersion(scenario)) !== '99.0-next') {
      scenario.fail(`the page started again is version ${await pageVersion(scenario)}`);
    }
    await scenario.expectShown('title_screen');
    scenario.expectNoConsoleErrors();
  } finally {
    fs.rmSync(releases, { recursive: true, force: true });
  }
}

// The game in another site's frame: until the player gives it the
// keyboard, a line over the canvas says "Click to play"; the first click
// on the canvas gives it (and starts the game, as on a page of its own),
// and a key then moves the cursor.
async function scenarioInAFrame(scenario) {
  await scenario.open(SITE, { width: 1280, height: 1024 }, [], '', true);
  await scenario.waitForFrames();
  scenario.step('over the canvas in the frame, "Click to play"');
  const focus = () => scenario.page.evaluate(() => {
    const line = document.getElementById('click-to-play');
    const box = line.getBoundingClientRect(), canvas = canvasBox();
    function canvasBox() {
      return document.getElementById('canvas').getBoundingClientRect();
    }
    return {
      line: line.hidden ? null : line.textContent,
      over: box.x >= canvas.x - 0.5 && box.y >= canvas.y - 0.5 &&
            box.right <= canvas.right + 0.5 && box.bottom <= canvas.bottom + 0.5,
      focused: document.hasFocus() && document.activeElement === document.getElementById('canvas'),
      embedded: window.top !== window.self,
    };
  });
  const before = await focus();
  if (!before.embedded || before.focused || before.line !== 'Click to play' || !before.over) {
    scenario.fail(`before a click: ${JSON.stringify(before)}`);
  }
  scenario.step('a click on the canvas gives it the keyboard, hides the line and shows gate 0');
  const { x, y } = await scenario.screenPoint([128, 112]);
  await scenario.page.click(x, y);
  if (!(await scenario.page.waitForFunction(
          () => document.hasFocus() && document.activeElement === document.getElementById('canvas') &&
                document.getElementById('click-to-play').hidden,
          WAIT_LIMIT_MS))) {
    scenario.fail(`after a click: ${JSON.stringify(await focus())}`);
  }
  scenario.controlsOf = 'mouse';
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1');
  scenario.step('Right then moves the cursor');
  await scenario.press('ArrowRight');
  scenario.controlsOf = 'keyboard';
  await scenario.expectShown('puzzle_screen', 0, 'Threshold', '', '1 2 1 2 1 2 1 2 1', '', 1, 0);
  scenario.expectNoConsoleErrors();
}

const SCENARIOS = {
  play: scenarioPlay,
  hint: scenarioHint,
  gamepad: scenarioGamepad,
  'small-window': scenarioSmallWindow,
  resize: scenarioResize,
  'pixel-ratio-1.25': (scenario) => scenarioPixelRatio(scenario, 1.25, 5, 5),
  'pixel-ratio-2': (scenario) => scenarioPixelRatio(scenario, 2, 8, 9),
  'phone-swipes': (scenario) => scenarioPhoneSwipes(scenario, PHONE_UPRIGHT),
  'phone-swipes-on-its-side': (scenario) => scenarioPhoneSwipes(scenario, PHONE_ON_ITS_SIDE),
  'phone-controls': (scenario) => scenarioPhoneControls(scenario, PHONE_UPRIGHT, 4),
  'phone-controls-on-its-side': (scenario) => scenarioPhoneControls(scenario, PHONE_ON_ITS_SIDE, 5),
  'touch-screens': scenarioTouchScreens,
  'phone-whole-run': scenarioPhoneWholeRun,
  'damaged-content': scenarioDamagedContent,
  'no-content': scenarioNoContent,
  soak: scenarioSoak,
  offline: scenarioOffline,
  'new-release': scenarioNewRelease,
  'in-a-frame': scenarioInAFrame,
  'reduced-motion': scenarioReducedMotion,
  discarded: scenarioDiscarded,
};

async function main() {
  if (LISTING) {
    console.log(Object.keys(SCENARIOS).join('\n'));
    return;
  }
  const only = (process.env.TALMETH_WEB_SCENARIOS || '').split(/\s+/).filter(Boolean);
  const unknown = only.filter((name) => !(name in SCENARIOS));
  if (unknown.length > 0) {
    console.error(`no scenario named ${unknown.join(', ')}; there are ${Object.keys(SCENARIOS).join(', ')}`);
    process.exit(2);
  }
  const chosen = modeArg === '--bench' ? { bench: () => bench() }
      : Object.fromEntries(Object.entries(SCENARIOS)
                             .filter(([name]) => only.length === 0 || only.includes(name)));
  let failed = 0;
  for (const [name, run] of Object.entries(chosen)) {
    const scenario = new Scenario(name);
    console.log(`== ${name}`);
    try {
      await run(scenario);
      console.log(`PASSED: ${name}`);
    } catch (error) {
      failed++;
      console.error(error instanceof StepFailure ? error.message
                                                 : `FAILED at step '${scenario.currentStep}': ${error.stack}`);
      console.error(`console of the page: ${path.join(scenario.dir, 'console.txt')}`);
    } finally {
      await scenario.close();
    }
  }
  process.exit(failed === 0 ? 0 : 1);
}

await main();
