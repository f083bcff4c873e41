// The floor for the web page's frame cost: the page around the game, with
// the game replaced by the least a WebGL game can do each frame, one
// whole-screen 256x224 texture drawn into the page's canvas. The page scales
// and places the canvas exactly as it does the game's. scripts/web --bench
// serves it in place of talmeth.js.
'use strict';
(() => {
  const gl = Module.canvas.getContext('webgl', { antialias: false, alpha: false });
  const compile = (type, source) => {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    return shader;
  };
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl.VERTEX_SHADER, `
    attribute vec2 corner;
    varying vec2 at;
    void main() {
      at = vec2(corner.x, 1.0 - corner.y);
      gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
    }`));
  gl.attachShader(program, compile(gl.FRAGMENT_SHADER, `
    precision mediump float;
    uniform sampler2D picture;
    varying vec2 at;
    void main() { gl_FragColor = texture2D(picture, at); }`));
  gl.linkProgram(program);
  gl.useProgram(program);

  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
  const corner = gl.getAttribLocation(program, 'corner');
  gl.enableVertexAttribArray(corner);
  gl.vertexAttribPointer(corner, 2, gl.FLOAT, false, 0, 0);

  // A picture with detail in every pixel, so that nothing can be skipped.
  const width = 256, height = 224;
  const pixels = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    pixels.set([(i * 37) & 255, (i * 11) & 255, (i >> 8) & 255, 255], i * 4);
  }
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);

  window.addEventListener('keydown', (event) => {
    if (event.code === 'KeyF' && !event.repeat) {
      Module.toggleFullScreen();
    }
  });

  const frame = () => {
    Module.preMainLoop?.();
    gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    Module.postMainLoop?.();
    requestAnimationFrame(frame);
  };
  Module.setStatus('');
  requestAnimationFrame(frame);
})();
