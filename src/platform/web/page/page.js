// The page around the game: downloads the game (holdshort.wasm) and the data packs that the
// starting scene needs with one progress display, writes the packs' files into the game's file
// system and starts it; later scenes ask for their packs through Module.page.prepareScene, and
// the game for a pack on demand (the speech model) through Module.page.preparePack. It opens the
// microphone for the game when the game first wants it (Module.page.microphone), keeps the
// page's settings (the sound switch) in localStorage, reads and adds to the player's logbook in
// IndexedDB, and offers full screen.
'use strict';

(function () {
  const element = (id) => document.getElementById(id);
  const query = new URLSearchParams(location.search);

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

  // --- downloads --------------------------------------------------------------------------
  const progress = {
    total: 0, done: 0, active: 0,
    begin(bytes) {
      this.total += bytes;
      this.active++;
      this.show();
    },
    add(bytes) {
      this.done += bytes;
      this.show();
    },
    end() {
      if (--this.active === 0) {
        this.total = this.done = 0;
      }
      this.show();
    },
    show(message) {
      element('progress').hidden = this.active === 0 && !message;
      const mb = (n) => (n / 1e6).toFixed(1);
      element('progress-text').textContent =
          message || `Loading ${mb(this.done)} of ${mb(this.total)} MB`;
      element('progress-fill').style.width =
          this.total > 0 ? `${Math.min(100, (100 * this.done) / this.total)}%` : '0';
    },
  };

  let downloaded = 0; // bytes of every download of this visit, for the record

  async function download(url, expectedBytes) {
    const response = await fetch(url);
    if (!response.ok) {
      throw new Error(`${url}: HTTP ${response.status}`);
    }
    const length = Number(response.headers.get('Content-Length')) || expectedBytes || 0;
    progress.begin(length);
    try {
      const reader = response.body.getReader();
      const chunks = [];
      let size = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        chunks.push(value);
        size += value.length;
        downloaded += value.length;
        progress.add(value.length);
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const chunk of chunks) {
        bytes.set(chunk, at);
        at += chunk.length;
      }
      return bytes;
    } finally {
      progress.end();
    }
  }

  // A pack arrives gzip-compressed, unless the server already inflated it on the way.
  async function inflated(bytes) {
    if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) {
      return bytes;
    }
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  const manifestLoad = fetch('packs/packs.json').then((response) => {
    if (!response.ok) throw new Error(`packs/packs.json: HTTP ${response.status}`);
    return response.json();
  });
  const packs = new Map(); // name -> {state: 'loading' | 'ready' | 'failed', bytes}

  function fetchPack(manifest, name) {
    if (packs.has(name)) return packs.get(name).done;
    const entry = {state: 'loading'};
    const pack = manifest.packs.find((p) => p.name === name);
    entry.done = (async () => {
      if (!pack) throw new Error(`packs/packs.json: no pack '${name}'`);
      const contents = await inflated(await download('packs/' + pack.file, pack.bytes));
      if (contents.length !== pack.size) {
        throw new Error(`packs/${pack.file}: ${contents.length} bytes, the list says ${pack.size}`);
      }
      entry.contents = contents;
      entry.pack = pack;
      if (fileSystemReady) writePack(entry);
    })().catch((e) => {
      entry.state = 'failed';
      console.error('holdshort: ' + e.message);
      progress.show('Cannot load the game\u2019s data: ' + e.message);
      throw e;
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
  // 1 ready, 0 loading, -1 failed, for every pack of the list (fetched when not yet asked for).
  const preparePacks = (names) => {
    let state = 1;
    for (const name of names) {
      fetchPack(page.manifest, name).catch(() => {});
      const s = packs.get(name).state;
      if (s === 'failed') return -1;
      if (s !== 'ready') state = 0;
    }
    return state;
  };

  const page = {
    // For the game, once a frame while it waits for a scene: 1 ready, 0 loading, -1 failed.
    prepareScene(name) {
      if (!page.manifest) return 0;
      return preparePacks(page.manifest.scenes[name] || [page.manifest.packs[0].name]);
    },
    // The same for a pack the game asks for by name (one needed by no scene).
    preparePack(name) {
      return page.manifest ? preparePacks([name]) : 0;
    },
    microphone,
    // For the game once a scene's packs are in: their sounds not asked for before, as resource
    // paths ("au_kelvor/alpha"), one a line, for it to decode ahead.
    newSoundsOf(name) {
      const paths = [];
      for (const packName of page.manifest.scenes[name] || [page.manifest.packs[0].name]) {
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
    // The game's state (scene, canvas elements, object positions), for tests and scripts.
    state(objects = []) {
      if (!Module.calledRun) return null; // the game has not started
      const text = Module.ccall('holdshort_state', 'string', ['string'], [objects.join(',')]);
      return JSON.parse(text);
    },
    downloaded: () => downloaded,
    logbook,
    download: downloadFile,
    manifest: null,
  };

  // The last line the game printed (a summary, a benchmark, a problem) stays on the page.
  const showLine = (line) => {
    element('log').textContent = line;
  };

  // The game and the starting scene's packs download side by side.
  const wasmLoad = download('holdshort.wasm');
  const firstPacks = manifestLoad.then((manifest) => {
    page.manifest = manifest;
    const scene = query.get('scene') || query.get('autopilot') || '';
    const needed = manifest.scenes[scene] || [manifest.packs[0].name];
    return Promise.all(needed.map((name) => fetchPack(manifest, name)));
  });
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
      }).catch((e) => {
        console.error('holdshort: ' + e.message);
        progress.show('Cannot load the game: ' + e.message);
      });
    }],
  };

  wasmLoad.then((binary) => {
    Module.wasmBinary = binary;
    const script = document.createElement('script');
    script.src = 'holdshort.js';
    document.body.appendChild(script);
  }).catch((e) => {
    console.error('holdshort: ' + e.message);
    progress.show('Cannot load the game: ' + e.message);
  });
})();
