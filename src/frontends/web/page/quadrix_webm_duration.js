// SPDX-License-Identifier: GPL-3.0-or-later
// A browser's MediaRecorder writes its WebM as a live stream: the segment's
// Info has no Duration, so players show no length until they have played it
// through. Module.quadrixWebmWithDuration(bytes, ms) gives the same file with
// the Duration written into Info (EBML: an element is its ID, its size and
// its data; IDs and sizes are variable-length integers).
Module.quadrixWebmWithDuration = (() => {
  const kSegment = 0x18538067, kInfo = 0x1549a966, kDuration = 0x4489, kTimecodeScale = 0x2ad7b1;

  // A variable-length integer at pos: its value (marker bit kept for IDs)
  // and length; unknown: the size is "unknown" (all ones).
  function vint(bytes, pos, isId) {
    const first = bytes[pos];
    let length = 1;
    while (length <= 8 && !(first & (0x80 >> (length - 1)))) ++length;
    if (length > 8 || pos + length > bytes.length) return null;
    let value = isId ? first : first & (0xff >> length);
    let allOnes = value === (0xff >> length);
    for (let i = 1; i < length; ++i) {
      value = value * 256 + bytes[pos + i];
      allOnes = allOnes && bytes[pos + i] === 0xff;
    }
    return { value, length, unknown: !isId && allOnes };
  }

  function element(bytes, pos) {
    const id = vint(bytes, pos, true);
    if (!id) return null;
    const size = vint(bytes, pos + id.length, false);
    if (!size) return null;
    const dataStart = pos + id.length + size.length;
    const end = size.unknown ? bytes.length : dataStart + size.value;
    return { id: id.value, sizeAt: pos + id.length, sizeLength: size.length, dataStart, end, unknown: size.unknown };
  }

  // A size as an 8-byte variable-length integer.
  function size8(value) {
    const out = new Uint8Array(8);
    out[0] = 0x01;
    for (let i = 7, v = value; i >= 1; --i, v = Math.floor(v / 256)) out[i] = v % 256;
    return out;
  }

  function float64(value) {
    const out = new Uint8Array(8);
    new DataView(out.buffer).setFloat64(0, value);
    return out;
  }

  return (bytes, durationMs) => {
    let pos = 0, segment = null;
    while (pos < bytes.length) {
      const e = element(bytes, pos);
      if (!e) return bytes;
      if (e.id === kSegment) { segment = e; break; }
      pos = e.end;
    }
    if (!segment) return bytes;
    for (pos = segment.dataStart; pos < segment.end;) {
      const info = element(bytes, pos);
      if (!info) return bytes;
      if (info.id !== kInfo) { pos = info.end; continue; }
      // The Duration counts in the file's timecode scale (ns per tick; 1 ms unless it says otherwise).
      let scale = 1e6;
      for (let at = info.dataStart; at < info.end;) {
        const child = element(bytes, at);
        if (!child) return bytes;
        if (child.id === kTimecodeScale) {
          scale = 0;
          for (let i = child.dataStart; i < child.end; ++i) scale = scale * 256 + bytes[i];
        }
        if (child.id === kDuration) return bytes;  // it has one
        at = child.end;
      }
      const duration = new Uint8Array([0x44, 0x89, 0x88, ...float64(durationMs * 1e6 / scale)]);
      const content = bytes.subarray(info.dataStart, info.end);
      const id = bytes.subarray(pos, info.sizeAt);
      const grown = content.length + duration.length;
      const parts = [bytes.subarray(0, pos), id, size8(grown), content, duration, bytes.subarray(info.end)];
      const out = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
      let at = 0;
      for (const part of parts) { out.set(part, at); at += part.length; }
      if (!segment.unknown) {  // a segment of known size grows by what Info grew
        const added = out.length - bytes.length;
        const size = size8(segment.end - segment.dataStart + added);
        if (segment.sizeLength !== 8) return bytes;
        out.set(size, segment.sizeAt);
      }
      return out;
    }
    return bytes;
  };
})();
