// The game's sound in the browser, through Web Audio: one gain node per game channel, a
// source node per play. The sounds are fetched once the game's first frame is on screen (the
// effects first, the music last) and decoded on a context that plays nothing. Browsers let a
// page make sound only after a tap, so the playing context starts with the first tap; it is
// suspended while the page is hidden and resumed when it comes back. The game calls this
// through WebAudio.cpp; index.html runs it after page.js and before the game. A tune is kept
// as its file and decoded only while a channel plays it: decoded, the play tune alone would be
// some 50 MB of samples. Without Web
// Audio, or when a sound cannot be decoded, the game plays on silently after one warning.
"use strict";
const wbAudio = (() => {
  const clips = [];     // {name, url, music, buffer, bytes (a tune's file), decoding}
  const channels = [];  // {gain, volume, muted, loop, main, shots}
  const queue = [];
  let context = null, output = null, decoder = null, warned = false, unlocked = false, loading = false, begun = false;
  const stats = { oneShots: 0, heardOneShots: 0, firstFrameAt: 0, musicFetchedAt: 0, decoded: 0, fetched: 0, loads: [] };

  function warn(message) {
    if (warned) return;
    warned = true;
    console.warn(message + ": the game plays on silently");
  }
  function AudioContextType() { return window.AudioContext || window.webkitAudioContext; }
  function Decoder() {
    if (decoder) return decoder;
    const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    if (!Offline) { warn("no sound device (this browser has no Web Audio)"); return null; }
    decoder = new Offline(1, 1, 44100);
    return decoder;
  }

  // Pauses, stops and resumes fade over a few milliseconds: a cut in mid-wave clicks.
  const FADE = 0.004, FADE_CUT = 0.03;

  // A play: a clip from an offset, looping or not, at the channel's level times a scale.
  function startVoice(channel, voice, fadeIn = false) {
    const clip = clips[voice.clip];
    if (!context || !clip || !clip.buffer) return;
    const source = context.createBufferSource();
    source.buffer = clip.buffer;
    source.loop = voice.loop;
    if (voice.rate && voice.rate !== 1) source.playbackRate.value = voice.rate;
    const scale = context.createGain();
    scale.gain.value = fadeIn ? 0 : voice.scale;
    if (fadeIn) scale.gain.setTargetAtTime(voice.scale, context.currentTime, FADE);
    source.connect(scale).connect(channel.gain);
    voice.source = source;
    voice.scaleNode = scale;
    voice.startedAt = context.currentTime - voice.offset;
    source.onended = () => {
      if (voice.source !== source) return;
      voice.source = null;
      if (!voice.main) channel.shots.delete(voice);
    };
    source.start(0, voice.offset % clip.buffer.duration);
  }
  function stopVoice(voice) {
    if (!voice.source) return;
    const source = voice.source, scale = voice.scaleNode;
    voice.source = null;
    const end = context.currentTime + FADE_CUT;
    scale.gain.setTargetAtTime(0, context.currentTime, FADE);
    try { source.stop(end); } catch (e) {}
    source.onended = () => { source.disconnect(); scale.disconnect(); };
  }
  function position(voice) {
    const clip = clips[voice.clip];
    if (!context || !voice.source || !clip.buffer) return voice.offset;
    const t = context.currentTime - voice.startedAt;
    return voice.loop ? t % clip.buffer.duration : Math.min(t, clip.buffer.duration);
  }
  function level(channel) { return channel.muted ? 0 : channel.volume; }
  function applyLevel(channel) {
    if (!channel.gain) return;
    // A short glide instead of a jump: a cross-fade stepped each frame stays smooth.
    channel.gain.gain.setTargetAtTime(level(channel), context.currentTime, 0.015);
  }
  // About -3 dB for every play, then a limiter whose ceiling sits just under full scale.
  const HEADROOM = 0.7;
  function Output() {
    if (output) return output;
    output = context.createGain();
    output.gain.value = HEADROOM;
    const limiter = context.createDynamicsCompressor();
    limiter.threshold.value = -2;
    limiter.knee.value = 0;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.001;
    limiter.release.value = 0.08;
    output.connect(limiter).connect(context.destination);
    return output;
  }
  function connect(channel) {
    if (channel.gain || !context) return;
    channel.gain = context.createGain();
    channel.gain.gain.value = level(channel);
    channel.gain.connect(Output());
    if (channel.main && channel.main.playing && !channel.main.paused) startVoice(channel, channel.main);
  }

  // The first tap (or key) lets the page sound.
  function unlock() {
    if (unlocked && context && context.state === "running") return;
    const Type = AudioContextType();
    if (!Type) { warn("no sound device (this browser has no Web Audio)"); return; }
    try {
      if (!context) {
        context = new Type();
        channels.forEach(connect);
      }
      unlocked = true;
      if (!document.hidden && context.state !== "running") context.resume().catch(() => {});
    } catch (e) {
      warn("no sound device (" + e.message + ")");
    }
  }
  // A touch counts as a gesture only when it ends; a mouse or a key when pressed.
  for (const type of ["pointerdown", "pointerup", "touchend", "keydown"])
    window.addEventListener(type, unlock, { capture: true, passive: true });
  wordblocksPage.on("hide", () => { if (context && unlocked) context.suspend().catch(() => {}); });
  wordblocksPage.on("show", () => { if (context && unlocked) context.resume().catch(() => {}); });
  wordblocksPage.on("ready", () => wbAudio.beginLoading());

  function decodeBytes(bytes) {
    return new Promise((ok, fail) => {
      const d = Decoder();
      if (!d) { fail(new Error("no decoder")); return; }
      const p = d.decodeAudioData(bytes, ok, fail);
      if (p && p.catch) p.catch(fail);
    });
  }
  function wanted(id) { return channels.some(c => c && c.main && c.main.clip === id && c.main.playing); }
  function decoded(id, buffer) {
    clips[id].buffer = buffer;
    stats.decoded++;
    Module._wb_audio_clip_loaded(id, buffer.duration);
    // A tune asked for before it was decoded starts now.
    for (const channel of channels)
      if (channel && channel.gain && channel.main && channel.main.clip === id && channel.main.playing &&
          !channel.main.paused && !channel.main.source) startVoice(channel, channel.main);
  }
  // A tune is decoded when a channel wants it (the decoder takes a copy: it empties what it reads).
  function decodeTune(id) {
    const clip = clips[id];
    if (!clip.music || clip.buffer || clip.decoding || !clip.bytes || !wanted(id)) return;
    clip.decoding = true;
    decodeBytes(clip.bytes.slice(0))
      .then(buffer => { if (wanted(id)) decoded(id, buffer); })
      .catch(e => warn("the sound " + clip.name + " could not be decoded (" + (e && e.message) + ")"))
      .finally(() => { clip.decoding = false; if (!clip.buffer) decodeTune(id); });
  }
  // A tune no channel plays any more lets its samples go.
  function releaseTune(id) {
    if (clips[id] && clips[id].music && !wanted(id)) clips[id].buffer = null;
  }

  function loadNext() {
    if (!queue.length) { loading = false; return; }
    const id = queue.shift(), clip = clips[id];
    if (clip.music) stats.musicFetchedAt = performance.now();
    stats.loads.push(clip.name);
    fetch(clip.url)
      .then(r => { if (!r.ok) throw new Error("HTTP " + r.status); return r.arrayBuffer(); })
      .then(bytes => {
        stats.fetched++;
        if (!clip.music) return decodeBytes(bytes).then(buffer => decoded(id, buffer));
        clip.bytes = bytes;
        decodeTune(id);
      })
      .catch(e => warn("the sound " + clip.name + " could not be loaded (" + (e && e.message) + ")"))
      .finally(loadNext);
  }

  return {
    addClip(name, music) {
      clips.push({ name, url: "sounds/" + name + ".ogg", music, buffer: null });
      const id = clips.length - 1;
      if (begun) this.enqueue([id]);
      return id;
    },
    // Once the first frame is on screen: the effects first, the music last.
    beginLoading() {
      if (begun) return;
      begun = true;
      stats.firstFrameAt = performance.now();
      this.enqueue(clips.map((c, i) => i));
    },
    enqueue(ids) {
      queue.push(...ids);
      queue.sort((a, b) => clips[a].music - clips[b].music);
      if (!loading) {
        loading = true;
        setTimeout(loadNext, 0);
      }
    },
    openChannel() {
      const channel = { gain: null, volume: 1, muted: false, loop: false, main: null, shots: new Set() };
      channels.push(channel);
      connect(channel);
      return channels.length - 1;
    },
    closeChannel(id) {
      const channel = channels[id];
      if (!channel) return;
      this.stop(id);
      if (channel.gain) channel.gain.disconnect();
      channels[id] = null;
    },
    start(id, clip, loop) {
      const channel = channels[id];
      if (!channel) return;
      if (channel.main) stopVoice(channel.main);
      channel.loop = loop;
      const before = channel.main && channel.main.clip;
      channel.main = { clip, loop, scale: 1, offset: 0, main: true, playing: true, paused: false, source: null };
      startVoice(channel, channel.main);
      decodeTune(clip);
      if (before !== undefined && before !== clip) releaseTune(before);
    },
    setLoop(id, loop) {
      const channel = channels[id];
      if (!channel) return;
      channel.loop = loop;
      if (channel.main) {
        channel.main.loop = loop;
        if (channel.main.source) channel.main.source.loop = loop;
      }
    },
    setLevel(id, volume, muted) {
      const channel = channels[id];
      if (!channel) return;
      channel.volume = volume;
      channel.muted = !!muted;
      applyLevel(channel);
    },
    pause(id) {
      const channel = channels[id];
      if (!channel) return;
      for (const voice of [channel.main, ...channel.shots]) {
        if (!voice || voice.paused || (voice.main && !voice.playing)) continue;
        voice.offset = position(voice);
        voice.paused = true;
        stopVoice(voice);
      }
    },
    resume(id) {
      const channel = channels[id];
      if (!channel) return;
      for (const voice of [channel.main, ...channel.shots]) {
        if (!voice || !voice.paused) continue;
        voice.paused = false;
        startVoice(channel, voice, true);
      }
    },
    stop(id) {
      const channel = channels[id];
      if (!channel) return;
      if (channel.main) {
        stopVoice(channel.main);
        channel.main.playing = false;
        channel.main.paused = false;
        releaseTune(channel.main.clip);
      }
      for (const voice of channel.shots) stopVoice(voice);
      channel.shots.clear();
    },
    playOneShot(id, clip, scale, rate = 1) {
      const channel = channels[id];
      if (!channel) return;
      stats.oneShots++;
      // Before the first tap nothing can sound; a late effect would only surprise.
      if (!context || context.state !== "running" || !clips[clip].buffer) return;
      if (level(channel) * scale > 0) stats.heardOneShots++;
      const voice = { clip, loop: false, scale, rate, offset: 0, main: false, paused: false, source: null };
      channel.shots.add(voice);
      startVoice(channel, voice);
    },
    // What the browser test reads.
    state() {
      return { context: context ? context.state : "none", ...stats, loads: [...stats.loads], clips: clips.length,
               tunesDecoded: clips.filter(c => c.music && c.buffer).map(c => c.name),
               musicPlaying: channels.some(c => c && c.main && c.main.source && level(c) > 0) };
    },
  };
})();
