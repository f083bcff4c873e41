// A small client of chromium's DevTools protocol, spoken over the pipe that
// --remote-debugging-pipe opens: JSON messages, each ended by a NUL byte,
// written to the browser's descriptor 3 and read from its descriptor 4. No
// port, no WebSocket and nothing from the npm registry: node and Debian's
// chromium are all the page's tests need.
//
// It covers what those tests use: one page, its console and uncaught errors,
// evaluating script, real key, mouse and touch events, a phone's screen,
// screenshots, the performance counters and the JavaScript heap, and a
// second tab put in front of the page.
import { spawn } from 'node:child_process';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The keys the tests press, as a US keyboard sends them. A key with text
// goes down as 'keyDown', which also types it; the others as 'rawKeyDown'.
const KEYS = {
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  Tab: { key: 'Tab', code: 'Tab', keyCode: 9 },
  Space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
  ArrowLeft: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
  ArrowUp: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
  ArrowRight: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
  ArrowDown: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
  KeyF: { key: 'f', code: 'KeyF', keyCode: 70, text: 'f' },
  KeyX: { key: 'x', code: 'KeyX', keyCode: 88, text: 'x' },
  KeyV: { key: 'v', code: 'KeyV', keyCode: 86, text: 'v' },
};

// The browser's side of the pipe: numbered requests and their answers, and
// events, each for the whole browser or for one attached page (its session).
class Connection {
  constructor(toBrowser, fromBrowser) {
    this.toBrowser = toBrowser;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.received = [];
    this.closedReason = null;
    fromBrowser.on('data', (chunk) => this.receive(chunk));
    fromBrowser.on('close', () => this.close('the browser closed its end of the pipe'));
    // Writing after chromium has gone fails with EPIPE; the pending requests
    // are failed by close() instead.
    toBrowser.on('error', () => {});
  }

  receive(chunk) {
    this.received.push(chunk);
    let data = Buffer.concat(this.received);
    for (let end = data.indexOf(0); end >= 0; end = data.indexOf(0)) {
      this.dispatch(JSON.parse(data.subarray(0, end).toString('utf8')));
      data = data.subarray(end + 1);
    }
    this.received = data.length > 0 ? [data] : [];
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const request = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) {
        request?.reject(new Error(`${request.method}: ${message.error.message}`));
      } else {
        request?.resolve(message.result);
      }
      return;
    }
    for (const listener of this.listeners) {
      if (listener.method === message.method && listener.sessionId === message.sessionId) {
        listener.handler(message.params);
      }
    }
  }

  close(reason) {
    this.closedReason = reason;
    for (const request of this.pending.values()) {
      request.reject(new Error(`${request.method}: ${reason}`));
    }
    this.pending.clear();
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.closedReason) {
      return Promise.reject(new Error(`${method}: ${this.closedReason}`));
    }
    const id = this.nextId++;
    const message = JSON.stringify({ id, method, params, sessionId });
    return new Promise((resolve, reject) => {
      this.pending.set(id, { method, resolve, reject });
      this.toBrowser.write(`${message}\0`);
    });
  }

  on(method, sessionId, handler) {
    this.listeners.push({ method, sessionId, handler });
  }

  once(method, sessionId) {
    return new Promise((resolve) => {
      const listener = {
        method,
        sessionId,
        handler: (params) => {
          this.listeners.splice(this.listeners.indexOf(listener), 1);
          resolve(params);
        },
      };
      this.listeners.push(listener);
    });
  }
}

// How a console call's arguments read as one line: strings as they are,
// everything else as the console would describe it.
function consoleText(args) {
  return args
    .map((arg) => (arg.value !== undefined ? String(arg.value)
                                            : arg.unserializableValue ?? arg.description ?? arg.type))
    .join(' ');
}

// One tab, attached through a session of its own.
export class Page {
  constructor(connection, sessionId) {
    this.connection = connection;
    this.sessionId = sessionId;
  }

  send(method, params = {}) {
    return this.connection.send(method, params, this.sessionId);
  }

  on(method, handler) {
    this.connection.on(method, this.sessionId, handler);
  }

  // HANDLER(type, text) hears each console line, uncaught error (type
  // 'pageerror') and browser log entry (a file that failed to load, say).
  onConsole(handler) {
    this.on('Runtime.consoleAPICalled', (event) => handler(event.type, consoleText(event.args)));
    this.on('Runtime.exceptionThrown', (event) => {
      const details = event.exceptionDetails;
      handler('pageerror', details.exception?.description ?? details.text);
    });
    this.on('Log.entryAdded', (event) => handler(event.entry.level, event.entry.text));
  }

  // SOURCE runs in every document the page loads, before the page's own.
  addScriptToEvaluateOnNewDocument(source) {
    return this.send('Page.addScriptToEvaluateOnNewDocument', { source });
  }

  async goto(url) {
    const loaded = this.connection.once('Page.loadEventFired', this.sessionId);
    const navigation = await this.send('Page.navigate', { url });
    if (navigation.errorText) {
      throw new Error(`could not open ${url}: ${navigation.errorText}`);
    }
    await loaded;
  }

  // The value of FN(...ARGS) in the page, FN being a function whose source
  // is sent, so it sees only the page and its arguments.
  async evaluate(fn, ...args) {
    const expression = `(${fn})(...${JSON.stringify(args)})`;
    const answer = await this.send('Runtime.evaluate',
                                   { expression, returnByValue: true, awaitPromise: true });
    if (answer.exceptionDetails) {
      const details = answer.exceptionDetails;
      throw new Error(`in the page: ${details.exception?.description ?? details.text}`);
    }
    return answer.result.value;
  }

  // Waits until FN(...ARGS) is true in the page; false after TIMEOUT_MS.
  async waitForFunction(fn, timeoutMs, ...args) {
    const started = Date.now();
    while (!(await this.evaluate(fn, ...args))) {
      if (Date.now() - started > timeoutMs) {
        return false;
      }
      await sleep(100);
    }
    return true;
  }

  // The window's inner size in CSS pixels, and its device pixel ratio (1 by
  // default). The screen is as large as the window, as on a desktop with the
  // browser maximised or a phone: full screen then fills the same area.
  // MOBILE makes the browser a phone's: the page's viewport tag counts, and
  // it may scroll and zoom as a phone's browser does.
  setViewport({ width, height, ratio = 1, mobile = false }) {
    return this.send('Emulation.setDeviceMetricsOverride', {
      width, height, screenWidth: width, screenHeight: height, deviceScaleFactor: ratio, mobile,
      screenOrientation: mobile ? { type: width > height ? 'landscapePrimary' : 'portraitPrimary',
                                    angle: width > height ? 90 : 0 }
                                : undefined,
    });
  }

  // A touch screen for the page: fingers as its main pointer (the CSS
  // pointer is coarse), touch events, and up to five fingers at once.
  setTouchScreen(enabled) {
    return this.send('Emulation.setTouchEmulationEnabled', { enabled, maxTouchPoints: 5 });
  }

  // The page's main thread RATE times slower than this machine's.
  slowDownCpu(rate) {
    return this.send('Emulation.setCPUThrottlingRate', { rate });
  }

  // One touch event: TYPE touchStart, touchMove, touchEnd or touchCancel,
  // POINTS the fingers on the screen ({ x, y, id } in CSS pixels of the
  // viewport; none for touchEnd and touchCancel).
  touch(type, points = []) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(({ x, y, id = 0 }) => ({ x, y, id })),
    });
  }

  // A PNG of CLIP ({x, y, width, height} in CSS pixels of the viewport), in
  // device pixels.
  async screenshot(clip) {
    const shot = await this.send('Page.captureScreenshot',
                                 { format: 'png', clip: { ...clip, scale: 1 } });
    return Buffer.from(shot.data, 'base64');
  }

  async keyDown(name) {
    const key = KEYS[name];
    if (!key) {
      throw new Error(`no key named ${name}`);
    }
    await this.send('Input.dispatchKeyEvent', {
      type: key.text ? 'keyDown' : 'rawKeyDown',
      key: key.key,
      code: key.code,
      windowsVirtualKeyCode: key.keyCode,
      text: key.text,
      unmodifiedText: key.text,
    });
  }

  async keyUp(name) {
    const key = KEYS[name];
    await this.send('Input.dispatchKeyEvent',
                    { type: 'keyUp', key: key.key, code: key.code, windowsVirtualKeyCode: key.keyCode });
  }

  // A key pressed and let go at once: the game takes both in order.
  async press(name) {
    await this.keyDown(name);
    await this.keyUp(name);
  }

  // A click of the mouse's left button at (X, Y), CSS pixels of the
  // viewport, the pointer moved there first.
  async click(x, y) {
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await this.send('Input.dispatchMouseEvent',
                    { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
    await this.send('Input.dispatchMouseEvent',
                    { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
  }

  // The page's performance counters by name (TaskDuration: seconds the main
  // thread has been busy).
  async metrics() {
    if (!this.countingPerformance) {
      await this.send('Performance.enable');
      this.countingPerformance = true;
    }
    const { metrics } = await this.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((metric) => [metric.name, metric.value]));
  }

  // Bytes of the page's JavaScript heap in use, after a full garbage
  // collection: what a page keeps, not what it has yet to collect.
  async heapUsed() {
    await this.send('HeapProfiler.collectGarbage');
    return (await this.send('Runtime.getHeapUsage')).usedSize;
  }
}

// Headless chromium with one page of VIEWPORT's size.
export class Browser {
  static async launch({ executable, args, userDataDir, viewport }) {
    const child = spawn(executable, [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${userDataDir}`,
      ...args, 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child);
    try {
      browser.page = await browser.openPage(viewport);
    } catch (error) {
      await browser.close();
      throw new Error(`${error.message}\nchromium said:\n${browser.stderr.join('')}`);
    }
    return browser;
  }

  constructor(child) {
    this.process = child;
    this.stderr = [];
    // Only its last words matter, if it fails to start.
    child.stderr.on('data', (chunk) => {
      this.stderr.push(chunk.toString());
      this.stderr.splice(0, this.stderr.length - 20);
    });
    this.connection = new Connection(child.stdio[3], child.stdio[4]);
    this.ended = false;
    this.exited = new Promise((resolve) => {
      const end = () => {
        this.ended = true;
        resolve();
      };
      child.on('exit', end);
      child.on('error', (error) => {
        this.connection.close(`chromium did not start: ${error.message}`);
        end();
      });
    });
  }

  async openPage(viewport) {
    const { targetInfos } = await this.connection.send('Target.getTargets');
    const blank = targetInfos.find((target) => target.type === 'page');
    const targetId = blank?.targetId ??
                     (await this.connection.send('Target.createTarget', { url: 'about:blank' })).targetId;
    const { sessionId } = await this.connection.send('Target.attachToTarget',
                                                     { targetId, flatten: true });
    const page = new Page(this.connection, sessionId);
    await Promise.all([page.send('Page.enable'), page.send('Runtime.enable'), page.send('Log.enable')]);
    await page.setViewport(viewport);
    return page;
  }

  // A blank tab in front of the page, in the same window, as a person opens
  // one: the page behind it is hidden, as the browser hides any background
  // tab. Its id is for closeTab.
  async openTab() {
    const { targetId } = await this.connection.send('Target.createTarget',
                                                    { url: 'about:blank', background: false });
    await this.connection.send('Target.activateTarget', { targetId });
    return targetId;
  }

  // Closes the tab openTab opened: the page is in front again.
  async closeTab(targetId) {
    await this.connection.send('Target.closeTarget', { targetId });
  }

  // Closes the browser, asking first, then by signal if it lingers.
  async close() {
    if (!this.ended) {
      this.connection.send('Browser.close').catch(() => {});
      const ended = await Promise.race([this.exited.then(() => true), sleep(5000).then(() => false)]);
      if (!ended) {
        this.process.kill('SIGKILL');
        await this.exited;
      }
    }
    this.connection.close('the browser was closed');
  }
}
