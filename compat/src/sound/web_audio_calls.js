// The companion's sound in the browser (web_audio_device.cpp): streams of 16-bit
// samples queued on one AudioContext of the page, each call run on the page's thread.
mergeInto(LibraryManager.library, {
  $gravoSound: {
    context: null,
    streams: null,  // number -> stream, made with the context
    last: 0,
    stream: function(number) {
      return gravoSound.streams ? gravoSound.streams.get(number) : undefined;
    },
    // The page's audio, once the browser lets it run (after the user touched the page).
    running: function() {
      return gravoSound.context && gravoSound.context.state === 'running';
    },
  },
  $gravoSound__postset: `
    if (typeof document !== 'undefined') {
      const wake = () => { if (gravoSound.context) gravoSound.context.resume(); };
      document.addEventListener('pointerdown', wake, true);
      document.addEventListener('keydown', wake, true);
    }`,
  gravo_sound_open__deps: ['$gravoSound'],
  gravo_sound_open__proxy: 'sync',
  gravo_sound_open__sig: 'iii',
  gravo_sound_open: function(rate, channels) {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    if (!gravoSound.context) {
      try {
        gravoSound.context = new Context();
        gravoSound.streams = new Map();
      } catch (e) {
        return 0;
      }
    }
    const number = ++gravoSound.last;
    gravoSound.streams.set(number, {rate, channels, end: 0, sources: new Set()});
    return number;
  },
  gravo_sound_queue__deps: ['$gravoSound'],
  gravo_sound_queue__proxy: 'sync',
  gravo_sound_queue__sig: 'diii',
  gravo_sound_queue: function(number, samples, frames) {
    const stream = gravoSound.stream(number);
    if (!stream || frames <= 0 || !gravoSound.running()) return 0;
    const context = gravoSound.context;
    const buffer = context.createBuffer(stream.channels, frames, stream.rate);
    const words = new Int16Array(wasmMemory.buffer, samples, frames * stream.channels);
    for (let c = 0; c < stream.channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let i = 0; i < frames; ++i) out[i] = words[i * stream.channels + c] / 32768;
    }
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    const at = Math.max(context.currentTime, stream.end);
    source.start(at);
    stream.end = at + buffer.duration;
    stream.sources.add(source);
    source.onended = () => stream.sources.delete(source);
    return stream.end - context.currentTime;
  },
  gravo_sound_ahead__deps: ['$gravoSound'],
  gravo_sound_ahead__proxy: 'sync',
  gravo_sound_ahead__sig: 'di',
  gravo_sound_ahead: function(number) {
    const stream = gravoSound.stream(number);
    if (!stream || !gravoSound.running()) return 0;
    return Math.max(0, stream.end - gravoSound.context.currentTime);
  },
  gravo_sound_close__deps: ['$gravoSound'],
  gravo_sound_close__proxy: 'sync',
  gravo_sound_close__sig: 'vi',
  gravo_sound_close: function(number) {
    const stream = gravoSound.stream(number);
    if (!stream) return;
    for (const source of stream.sources) source.stop();
    gravoSound.streams.delete(number);
  },
});
