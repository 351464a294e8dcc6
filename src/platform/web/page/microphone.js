// The microphone's audio worklet: takes the microphone's first channel at the audio context's
// rate and, while the page says it captures, posts it converted to 16 kHz in blocks of Float32
// samples (-1..1), each with the number of the capture it belongs to. The conversion is a band-limited (Kaiser-windowed sinc) interpolator, so that
// nothing above 8 kHz folds back into the speech band.
'use strict';

const OUT_RATE = 16000;
const ZERO_CROSSINGS = 16; // each side of an output sample, at the output rate
const TABLE_STEPS = 256; // kernel entries per zero crossing
const KAISER_BETA = 8.0;
const PASS_FRACTION = 0.95; // the cut-off, as a fraction of 8 kHz
const POST_SAMPLES = 320; // 20 ms a message

function besselI0(x) {
  let sum = 1, term = 1;
  for (let k = 1; k < 30; k++) {
    term *= (x / (2 * k)) ** 2;
    sum += term;
  }
  return sum;
}

class Resampler {
  constructor(fromRate) {
    this.step = fromRate / OUT_RATE; // input samples per output sample
    this.cutoff = PASS_FRACTION * Math.min(1, OUT_RATE / fromRate); // of the input's Nyquist frequency
    this.reach = ZERO_CROSSINGS / this.cutoff; // input samples each side
    this.kernel = new Float32Array(ZERO_CROSSINGS * TABLE_STEPS + 2);
    const norm = besselI0(KAISER_BETA);
    for (let i = 0; i < this.kernel.length; i++) {
      const x = i / TABLE_STEPS, r = x / ZERO_CROSSINGS;
      const window = r < 1 ? besselI0(KAISER_BETA * Math.sqrt(1 - r * r)) / norm : 0;
      this.kernel[i] = (x === 0 ? 1 : Math.sin(Math.PI * x) / (Math.PI * x)) * window;
    }
    this.reset();
  }

  reset() {
    this.input = new Float32Array(0);
    this.first = 0; // the index of input[0] since the reset
    this.next = 0; // where the next output sample lies, in input samples since the reset
  }

  // The output samples that `block` completes.
  push(block) {
    const input = new Float32Array(this.input.length + block.length);
    input.set(this.input);
    input.set(block, this.input.length);
    const out = [];
    const end = this.first + input.length; // one past the last input sample
    while (this.next + this.reach < end) {
      const from = Math.max(this.first, Math.ceil(this.next - this.reach));
      const to = Math.floor(this.next + this.reach);
      let sum = 0;
      for (let k = from; k <= to; k++) {
        const at = Math.abs(this.next - k) * this.cutoff * TABLE_STEPS;
        const i = Math.floor(at);
        const h = this.kernel[i] + (this.kernel[i + 1] - this.kernel[i]) * (at - i);
        sum += input[k - this.first] * h;
      }
      out.push(sum * this.cutoff);
      this.next += this.step;
    }
    // keep what the next output samples still reach back to
    const keepFrom = Math.max(this.first, Math.ceil(this.next - this.reach));
    this.input = input.slice(keepFrom - this.first);
    this.first = keepFrom;
    return out;
  }
}

class MicrophoneProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.resampler = new Resampler(sampleRate);
    this.capture = 0; // the capture under way (the page numbers them), 0 when none
    this.pending = [];
    this.port.onmessage = ({data}) => {
      this.capture = data.capture;
      this.pending = [];
      this.resampler.reset();
    };
  }

  flush() {
    this.port.postMessage({capture: this.capture, samples: Float32Array.from(this.pending)});
    this.pending = [];
  }

  process(inputs) {
    const channel = inputs[0] && inputs[0][0];
    if (this.capture && channel) {
      for (const sample of this.resampler.push(channel)) this.pending.push(sample);
      if (this.pending.length >= POST_SAMPLES) this.flush();
    }
    return true;
  }
}

registerProcessor('holdshort-microphone', MicrophoneProcessor);
