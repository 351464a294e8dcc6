// The page around the game: downloads the game (holdshort.wasm) and the data packs that the
// starting scene needs with one progress display, writes the packs' files into the game's file
// system and starts it; later scenes ask for their packs through Module.page.prepareScene, and
// once the menu is up the airports' packs come in the background. A download that fails is
// dropped: the page asks the player to check the connection, and the next tap tries again.
// It also keeps the page's settings (the sound switch) in localStorage, offers full screen,
// registers the service worker that keeps the game for visits without a network, and says in
// plain words what went wrong when the game cannot start. The game asks for a pack on demand
// (the speech model) through Module.page.preparePack, the page opens the microphone for it when
// it first wants it (Module.page.microphone), and it reads and adds to the player's logbook in
// IndexedDB.
'use strict';

(function () {
  const element = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);
  const own = (object, key) => object !== null && typeof object === 'object' && Object.hasOwn(object, key);

  // --- settings ---------------------------------------------------------------------------
  const settings = {
    get(key, fallback) {
      try {
        const value = localStorage.getItem('holdshort.' + key);
        return value === null ? fallback : value;
      } catch (e) {
        return fallback; // storage refused (private mode): the default holds for this visit
      }
    },
    set(key, value) {
      try {
        localStorage.setItem('holdshort.' + key, value);
      } catch (e) {
        // not kept: the choice still holds for this visit
      }
    },
  };
  let soundOff = settings.get('sound', 'on') === 'off';
  const soundButton = element('sound');
  const showSound = () => soundButton.setAttribute('aria-pressed', String(!soundOff));
  soundButton.addEventListener('click', () => {
    soundOff = !soundOff;
    settings.set('sound', soundOff ? 'off' : 'on');
    showSound();
  });
  showSound();

  const fullscreenButton = element('fullscreen');
  if (!document.fullscreenEnabled) {
    fullscreenButton.hidden = true; // e.g. a phone's browser that has no full screen for pages
  }
  fullscreenButton.addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(
          (e) => console.log('holdshort: no full screen: ' + e.message));
    }
  });

  // --- the logbook ------------------------------------------------------------------------
  // One record a challenge in the object store "challenges" of the database named in
  // localStorage (holdshort.logbookName, "holdshort-logbook" at first). A database that cannot be
  // opened or read stays as it is and a new one is begun under a name with the date and time.
  const logbook = {
    records: [],
    problems: [],
    db: null,
    takeProblem() {
      return logbook.problems.splice(0).join('; ');
    },
    add(json) {
      if (!logbook.db) return logbook.lose('the logbook could not be opened');
      try {
        const transaction = logbook.db.transaction('challenges', 'readwrite');
        transaction.objectStore('challenges').add(json);
        transaction.onerror = () => logbook.lose(transaction.error);
        transaction.onabort = () => logbook.lose(transaction.error);
      } catch (e) {
        logbook.lose(e);
      }
    },
    lose(why) {
      if (logbook.saidLost) return;
      logbook.saidLost = true;
      logbook.problems.push(`a challenge was not kept (${why && why.message ? why.message : why}); the game goes on`);
    },
  };
  const openLogbook = (name) => new Promise((resolve, reject) => {
    const request = indexedDB.open(name, 1);
    request.onupgradeneeded = () => request.result.createObjectStore('challenges', {autoIncrement: true});
    request.onsuccess = () => {
      const db = request.result;
      const all = db.transaction('challenges', 'readonly').objectStore('challenges').getAll();
      all.onsuccess = () => resolve({db, records: all.result});
      all.onerror = () => reject(all.error);
    };
    request.onerror = () => reject(request.error);
    request.onblocked = () => reject(new Error('held by another tab'));
  });
  const logbookLoad = (async () => {
    const name = settings.get('logbookName', 'holdshort-logbook');
    try {
      const {db, records} = await openLogbook(name);
      logbook.db = db;
      logbook.records = records.filter((r) => typeof r === 'string');
    } catch (e) {
      const fresh = 'holdshort-logbook-' + new Date().toISOString().slice(0, 19).replace(/:/g, '-');
      try {
        logbook.db = (await openLogbook(fresh)).db;
        settings.set('logbookName', fresh);
        logbook.problems.push(`${name} cannot be read (${e && e.message ? e.message : e}): left aside, a new logbook begun as ${fresh}`);
      } catch (again) {
        logbook.problems.push(`cannot be opened (${again && again.message ? again.message : again}); nothing is kept`);
      }
    }
  })();

  // A file the game hands over (the logbook as CSV), downloaded by the browser.
  function downloadFile(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'text/csv'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // A press on the game takes the keyboard back from the page's controls.
  element('canvas').addEventListener('pointerdown', () => {
    if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
  }, true);

  // --- the page's messages ----------------------------------------------------------------
  // One message at a time over the game: plain words, perhaps a detail (the address as given),
  // and a button that does what the player can do next.
  const message = {
    show(text, detail, buttonText, onButton) {
      element('message-text').textContent = text;
      element('message-detail').textContent = detail || '';
      const button = element('message-button');
      button.textContent = buttonText;
      button.onclick = onButton;
      element('message').hidden = false;
      button.focus();
    },
    hide() {
      element('message').hidden = true;
    },
  };
  const backToMenu = () => location.assign(location.pathname + '?scene=Menu');
  // For the game when it cannot go on: what went wrong, for the player.
  function problem(text) {
    progress.reset();
    message.show(text, location.search ? decodeURIComponentSafe(location.search.slice(1)) : '',
                 'Back to the menu', backToMenu);
  }
  function decodeURIComponentSafe(text) {
    try {
      return decodeURIComponent(text.replace(/\+/g, ' '));
    } catch (e) {
      return text;
    }
  }

  // --- downloads --------------------------------------------------------------------------
  // The bar's totals are the sizes the build listed (packs/packs.json), never a Content-Length:
  // behind a host that compresses, that is the size on the wire, not of what arrives.
  const progress = {
    loads: new Set(), // {size, done} of every download under way that someone waits for
    watch(load) {
      this.loads.add(load);
      this.show();
    },
    forget(load) {
      this.loads.delete(load);
      this.show();
    },
    reset() {
      this.loads.clear();
      this.show();
    },
    show() {
      let total = 0, done = 0;
      for (const load of this.loads) {
        total += load.size;
        done += Math.min(load.done, load.size);
      }
      element('progress').hidden = this.loads.size === 0;
      const mb = (n) => (n / 1e6).toFixed(1);
      element('progress-text').textContent = `Loading ${mb(done)} of ${mb(total)} MB`;
      element('progress-fill').style.width = total > 0 ? `${(100 * done) / total}%` : '0';
    },
  };

  let downloaded = 0; // bytes of every download of this visit, for the record

  // The bytes at `url`; `load` ({size as listed, done}) counts them as they come. `shown`:
  // whether the bar shows it (a background load is shown once someone waits for it).
  async function download(url, load, shown) {
    if (shown) progress.watch(load);
    try {
      const response = await fetch(url);
      if (!response.ok) {
        throw new Error(`${url}: HTTP ${response.status}`);
      }
      const reader = response.body.getReader();
      const chunks = [];
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        chunks.push(value);
        load.done += value.length;
        downloaded += value.length;
        if (progress.loads.has(load)) progress.show();
      }
      const bytes = new Uint8Array(load.done);
      let at = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      return bytes;
    } finally {
      progress.forget(load);
    }
  }

  // A download that failed: the player checks the connection and taps; every load that waits
  // for the tap starts again then.
  const connection = {
    waiting: [],
    lost(retry) {
      this.waiting.push(retry);
      if (this.waiting.length > 1) return;
      progress.reset();
      message.show('Check the connection - tap to try again', '', 'Try again', () => this.tapped());
      document.addEventListener('pointerdown', this.onTap, true);
    },
    onTap: () => connection.tapped(),
    tapped() {
      document.removeEventListener('pointerdown', this.onTap, true);
      message.hide();
      const retries = this.waiting;
      this.waiting = [];
      for (const retry of retries) retry();
    },
  };

  // A load that the player waits for: tried until it arrives, again after each tap.
  function untilItArrives(load) {
    return new Promise((resolve) => {
      const attempt = () => load().then(resolve, (e) => {
        console.warn('holdshort: ' + e.message);
        connection.lost(attempt);
      });
      attempt();
    });
  }

  let manifest = null;
  const packs = new Map(); // name -> {state: 'loading' | 'loaded' | 'ready' | 'broken', done, ...}
  const firstPack = () => manifest.packs[0].name;
  const packsOf = (scene) => (own(manifest.scenes, scene) ? manifest.scenes[scene] : [firstPack()]);

  // The pack `name`, downloaded once; a failed download is forgotten, so asking again retries.
  function fetchPack(name, shown) {
    const known = packs.get(name);
    if (known) {
      if (shown && known.state === 'loading' && !known.shown) {
        known.shown = true; // a background load the player now waits for: the bar shows it
        progress.watch(known.load);
      }
      return known.done;
    }
    const pack = manifest.packs.find((p) => p.name === name);
    const entry = {state: 'loading', shown, load: {size: pack ? pack.size : 0, done: 0}};
    entry.done = (async () => {
      if (!pack) {
        entry.state = 'broken';
        throw new Error(`packs/packs.json: no pack '${name}'`);
      }
      const contents = await download('packs/' + pack.file, entry.load, shown);
      if (contents.length !== pack.size) {
        entry.state = 'broken';
        throw new Error(`packs/${pack.file}: ${contents.length} bytes, the list says ${pack.size}`);
      }
      entry.contents = contents;
      entry.pack = pack;
      entry.state = 'loaded';
      keepOffline('packs/' + pack.file);
      if (fileSystemReady) writePack(entry);
    })();
    entry.done.catch(() => {
      if (entry.state !== 'broken') packs.delete(name);
    });
    packs.set(name, entry);
    return entry.done;
  }

  let fileSystemReady = false;

  function writePack(entry) {
    const FS = Module.FS;
    for (const [path, offset, size] of entry.pack.files) {
      if (path.startsWith('/') || path.split('/').includes('..')) {
        throw new Error(`packs/${entry.pack.file}: a file outside the game's folders: ${path}`);
      }
      const folder = path.substring(0, path.lastIndexOf('/'));
      if (folder) FS.mkdirTree('/' + folder);
      FS.writeFile('/' + path, entry.contents.subarray(offset, offset + size), {canOwn: true});
    }
    entry.contents = null;
    entry.state = 'ready';
  }

  // Once the first scene is up (the menu, for a player): every other pack, one after the other,
  // without the bar. One that fails is left for when its scene asks for it.
  let backgroundStarted = false;
  async function fetchTheRestInBackground() {
    if (backgroundStarted) return;
    backgroundStarted = true;
    for (const pack of manifest.packs.filter((p) => !p.onDemand)) {
      await fetchPack(pack.name, false).catch((e) => console.warn('holdshort: later: ' + e.message));
    }
  }

  // --- offline ----------------------------------------------------------------------------
  const worker = 'serviceWorker' in navigator && window.isSecureContext ? navigator.serviceWorker : null;
  const kept = new Set();
  function keepOffline(url) {
    kept.add(new URL(url, location.href).href);
    if (worker && worker.controller) worker.controller.postMessage({keep: [...kept]});
  }
  function registerWorker() {
    if (!worker) return;
    worker.register('sw.js').catch((e) => console.log('holdshort: no offline play: ' + e.message));
    worker.addEventListener('controllerchange', () => worker.controller.postMessage({keep: [...kept]}));
  }

  // --- the microphone ---------------------------------------------------------------------
  // Asked for the first time the game wants it (readback practice turned on), then kept open for
  // the visit; its samples (16 kHz, see microphone.js) reach the game only while it captures.
  const microphoneProblem = (e) => {
    switch (e.name) {
      case 'NotAllowedError':
      case 'SecurityError':
        return 'The browser does not let the page use the microphone (its site settings can allow it)';
      case 'NotFoundError':
      case 'OverconstrainedError':
        return 'No microphone was found';
      case 'NotReadableError':
      case 'AbortError':
        return 'The microphone cannot be read (another program may be using it)';
      default:
        return 'The microphone cannot be opened: ' + e.message;
    }
  };

  const microphone = {
    state: 'untried', // then 'asking', 'ready' or 'refused' (`problem` says why)
    problem: '',
    capture: 0, // the number of the capture under way, 0 when none
    captures: 0,
    samples: [], // blocks of the capture under way not yet taken
    length: 0,
    node: null,
    context: null,

    // Asks the browser for the microphone, once.
    request() {
      if (this.state !== 'untried') return;
      if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia || !window.AudioWorkletNode) {
        this.refuse(window.isSecureContext ? 'This browser gives the page no microphone'
                                           : 'The page can use the microphone only when it is served over https');
        return;
      }
      this.state = 'asking';
      this.connect().catch((e) => this.refuse(microphoneProblem(e)));
    },
    async connect() {
      // the recogniser wants the voice as it is: no gain control, noise suppression or echo
      // cancellation (the game is silent while the player talks)
      const stream = await navigator.mediaDevices.getUserMedia(
          {audio: {channelCount: 1, autoGainControl: false, noiseSuppression: false, echoCancellation: false}});
      const context = new AudioContext();
      await context.audioWorklet.addModule('microphone.js');
      const node = new AudioWorkletNode(context, 'holdshort-microphone', {numberOfInputs: 1, numberOfOutputs: 0});
      node.port.onmessage = ({data}) => {
        if (data.capture !== this.capture) return; // the end of an earlier capture
        this.samples.push(data.samples);
        this.length += data.samples.length;
      };
      context.createMediaStreamSource(stream).connect(node);
      stream.getAudioTracks()[0].addEventListener('ended', () => this.refuse('The microphone was disconnected'));
      this.context = context;
      this.node = node;
      this.state = 'ready';
      this.tell();
    },
    refuse(problem) {
      console.log('holdshort: ' + problem);
      this.state = 'refused';
      this.problem = problem;
      this.end();
    },
    // Starts a capture (asking for the microphone if need be); what was not taken is dropped.
    begin() {
      this.request();
      this.capture = ++this.captures;
      this.samples = [];
      this.length = 0;
      this.tell();
    },
    end() {
      this.capture = 0;
      this.samples = [];
      this.length = 0;
      this.tell();
    },
    tell() {
      if (!this.node) return;
      if (this.capture && this.context.state === 'suspended') this.context.resume();
      this.node.port.postMessage({capture: this.capture});
    },
    // Every sample captured since the last call, in one array.
    take() {
      const all = new Float32Array(this.length);
      let at = 0;
      for (const block of this.samples) {
        all.set(block, at);
        at += block.length;
      }
      this.samples = [];
      this.length = 0;
      return all;
    },
  };

  // --- the game ---------------------------------------------------------------------------
  // 1 ready, 0 loading, -1 never, for every pack of the list (fetched when not yet asked for; a
  // failed one again after the player's tap).
  function preparePacks(names) {
    let state = 1;
    for (const pack of names) {
      const entry = packs.get(pack);
      if (!entry) {
        if (!connection.waiting.length) {
          fetchPack(pack, true).catch((e) => {
            if (packs.get(pack)?.state === 'broken') return;
            console.warn('holdshort: ' + e.message);
            connection.lost(() => {}); // the next frame's call fetches it again
          });
        }
        state = 0;
      } else if (entry.state === 'broken') {
        return -1;
      } else if (entry.state !== 'ready') {
        if (entry.state === 'loading' && !entry.shown) fetchPack(pack, true);
        state = 0;
      }
    }
    return state;
  }

  const page = {
    // For the game, once a frame while it waits for a scene: 1 ready, 0 loading, -1 never.
    prepareScene(name) {
      return manifest ? preparePacks(packsOf(name)) : 0;
    },
    // The same for a pack the game asks for by name (one needed by no scene).
    preparePack(name) {
      return manifest ? preparePacks([name]) : 0;
    },
    microphone,
    // For the game once a scene's packs are in: their sounds not asked for before, as resource
    // paths ("au_kelvor/alpha"), one a line, for it to decode ahead.
    newSoundsOf(name) {
      const paths = [];
      for (const packName of packsOf(name)) {
        const entry = packs.get(packName);
        if (!entry || entry.state !== 'ready' || entry.soundsTaken) continue;
        entry.soundsTaken = true;
        for (const [path] of entry.pack.files) {
          if (path.startsWith('assets/') && path.endsWith('.ogg')) paths.push(path.slice(7, -4));
        }
      }
      return paths.join('\n');
    },
    soundOff: () => soundOff,
    problem,
    // The game's state (scene, canvas elements, object positions), for tests and scripts.
    state(objects = []) {
      if (!Module.calledRun) return null; // the game has not started
      const text = Module.ccall('holdshort_state', 'string', ['string'], [objects.join(',')]);
      return JSON.parse(text);
    },
    downloaded: () => downloaded,
    logbook,
    download: downloadFile,
  };

  // The last line the game printed (a summary, a benchmark) stays on the page.
  const showLine = (line) => {
    element('log').textContent = line;
  };

  const manifestLoad = untilItArrives(() => fetch('packs/packs.json').then((response) => {
    if (!response.ok) throw new Error(`packs/packs.json: HTTP ${response.status}`);
    return response.json();
  }));
  // The game and the starting scene's packs download side by side once the list is in.
  const firstPacks = manifestLoad.then((list) => {
    manifest = list;
    const scene = query.get('scene') || query.get('autopilot') || '';
    return Promise.all(packsOf(scene).map((name) => untilItArrives(() => fetchPack(name, true))));
  });
  const wasmLoad = manifestLoad.then(
      (list) => untilItArrives(() => download('holdshort.wasm', {size: list.game['holdshort.wasm'], done: 0}, true)));
  window.Module = {
    canvas: element('canvas'),
    page,
    print: (line) => {
      console.log(line);
      showLine(line);
    },
    printErr: (line) => {
      console.error(line);
      showLine(line);
    },
    preRun: [() => {
      Module.addRunDependency('logbook');
      logbookLoad.then(() => Module.removeRunDependency('logbook'));
      Module.addRunDependency('packs');
      firstPacks.then(() => {
        fileSystemReady = true;
        for (const entry of packs.values()) {
          if (entry.contents) writePack(entry);
        }
        Module.removeRunDependency('packs');
        registerWorker();
        fetchTheRestInBackground(); // the menu is up: the airports come while the player looks
      }).catch((e) => {
        console.error('holdshort: ' + e.message);
        problem('The game\u2019s data is damaged. Loading the page again may help.');
      });
    }],
  };

  wasmLoad.then((binary) => {
    Module.wasmBinary = binary;
    const script = document.createElement('script');
    script.src = 'holdshort.js';
    script.onerror = () => connection.lost(() => location.reload());
    document.body.appendChild(script);
  });
})();
