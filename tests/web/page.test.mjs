// The web build in a real browser: build/web served on 127.0.0.1 as the README says, the system's
// chromium headless (playwright-core drives it and downloads no browser), and the page's frames
// compared line by line with the digest of build/vintrell-capture. Screenshots are kept in
// build/web-test/ for people to look at.
// Settings: VINTRELL_SITE (the site, default build/web), VINTRELL_CAPTURE (default
// build/vintrell-capture), VINTRELL_WEB_ARTIFACTS (default build/web-test), CHROMIUM (default:
// chromium on PATH).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = fileURLToPath(new URL("../..", import.meta.url));
const site = process.env.VINTRELL_SITE ?? path.join(root, "build/web");
const capture = process.env.VINTRELL_CAPTURE ?? path.join(root, "build/vintrell-capture");
const artifacts = process.env.VINTRELL_WEB_ARTIFACTS ?? path.join(root, "build/web-test");

// The show's mode: 25.175 MHz over 800 dots and 449 lines.
const adapterRate = 25175000 / (800 * 449);
const time = 1766580000;

let server;
let origin;
let browser;

function onPath(name) {
  for (const directory of (process.env.PATH ?? "").split(path.delimiter)) {
    if (directory && existsSync(path.join(directory, name))) return path.join(directory, name);
  }
  return null;
}

// python3's own server, on a port the system picks.
function serve(directory) {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", directory, "0"],
                        { stdio: ["ignore", "pipe", "ignore"] });
    let output = "";
    child.stdout.on("data", data => {
      output += data;
      const port = /port (\d+)/.exec(output);
      if (port) resolve({ child, origin: `http://127.0.0.1:${port[1]}` });
    });
    child.on("exit", code => reject(new Error(`python3 -m http.server ended (${code}): ${output}`)));
  });
}

before(async () => {
  assert.ok(existsSync(path.join(site, "index.html")), `no site in ${site}: make web builds it`);
  mkdirSync(artifacts, { recursive: true });
  ({ child: server, origin } = await serve(site));
  const executablePath = process.env.CHROMIUM ?? onPath("chromium");
  assert.ok(executablePath, "no chromium on PATH (Debian's package chromium), nor CHROMIUM set");
  browser = await chromium.launch({
    executablePath,
    // Chromium's sandbox cannot run as root: only there is it turned off.
    chromiumSandbox: process.getuid?.() !== 0,
    // This machine's network is closed: no background connections, nothing fetched but the page.
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// ---- The native program's frames.

function parseDigest(text) {
  return text.split("\n").filter(line => line).map(line => {
    const [number, seconds, hash] = line.split(" ");
    return { line, number: Number(number), seconds: Number(seconds), hash };
  });
}

function captureDigest(name, options, exitStatus = 0) {
  const file = path.join(artifacts, name);
  const run = spawnSync(capture, ["--time", String(time), ...options, "--digest", file], { stdio: ["ignore", "ignore", "pipe"] });
  assert.equal(run.status, exitStatus, `vintrell-capture ${options.join(" ")}: ${run.stderr}`);
  return parseDigest(readFileSync(file, "utf8"));
}

// The page's answer came while the machine ran on at the prompt, as --answer-after makes the
// capture tool do it: the wait is where frame 0 lies against its place in an answer at once,
// less half a frame, so that the tool runs on the same whole frames.
function answerAfter(pageLines, atOnce) {
  const zero = pageLines.find(frame => frame.number === 0);
  assert.ok(zero, "the page's digest has no frame 0: the show never began");
  return (zero.seconds - atOnce.find(frame => frame.number === 0).seconds - 0.5 / adapterRate).toFixed(6);
}

// Every line the page has must be the tool's line for the same frame: number, time and hash.
function assertSameFrames(pageLines, captured, what) {
  assert.ok(pageLines.length <= captured.length, `${what}: the page has more frames than the capture`);
  for (let k = 0; k < pageLines.length; ++k) {
    if (pageLines[k].line !== captured[k].line) {
      assert.fail(`${what}: line ${k + 1} differs: page "${pageLines[k].line}", capture "${captured[k].line}"`);
    }
  }
}

// ---- The page.

async function open(query, setUp) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 820 }, acceptDownloads: true });
  if (setUp) await setUp(context);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  await page.goto(`${origin}/index.html${query}`);
  return { page, context, errors };
}

async function digestOf(page) {
  return parseDigest(await page.evaluate(() => window.vintrell.digest()));
}

// What the canvas shows in some of text mode's 80 x 25 cells: of the lit pixels, how many have
// each of the warning's colours (light red, light green, green on black, as blends with black).
function cellColours(page, regions) {
  return page.evaluate(regions => {
    const canvas = document.getElementById("picture");
    const { width, height } = canvas;
    const pixels = canvas.getContext("2d").getImageData(0, 0, width, height).data;
    const near = (value, share) => Math.abs(value - share) < 0.12;
    return regions.map(({ row, column, columns }) => {
      const counts = { lit: 0, lightRed: 0, lightGreen: 0, green: 0 };
      const [top, bottom] = [Math.ceil(row * height / 25), Math.floor((row + 1) * height / 25)];
      const [left, right] = [Math.ceil(column * width / 80), Math.floor((column + columns) * width / 80)];
      for (let y = top; y < bottom; ++y) {
        for (let x = left; x < right; ++x) {
          const [r, g, b] = pixels.subarray((y * width + x) * 4, (y * width + x) * 4 + 3);
          const brightest = Math.max(r, g, b);
          if (brightest < 48) continue;
          counts.lit++;
          if (r === brightest && near(g / r, 1 / 3) && near(b / r, 1 / 3)) counts.lightRed++;
          else if (g === brightest && near(r / g, 1 / 3) && near(b / g, 1 / 3)) counts.lightGreen++;
          else if (g === brightest && r / g < 0.08 && b / g < 0.08) counts.green++;
        }
      }
      return counts;
    });
  }, regions);
}

function pngSize(file) {
  const png = readFileSync(file);
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], `${file} is no PNG`);
  return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}

const sleep = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));

test("the page shows the warning, plays the show frame for frame as vintrell-capture and at the adapter's rate",
     { timeout: 240000 }, async t => {
  const atOnce = captureDigest("capture-at-once.txt", []);
  const warningHashes = [...new Set(captureDigest("capture-warning.txt", ["--answer-after", "1"])
                                      .filter(frame => frame.number < -1).map(frame => frame.hash))];
  const { page, context, errors } = await open(`?time=${time}&digest`);

  await page.waitForFunction(hashes => hashes.includes(window.vintrell.hash), warningHashes, { timeout: 30000 });
  await page.screenshot({ path: path.join(artifacts, "warning.png") });
  const [title, warning, lines, prompt, below] = await cellColours(page, [
    { row: 0, column: 0, columns: 19 },    // Vintrell by Quorlax
    { row: 2, column: 0, columns: 8 },     // WARNING:
    { row: 3, column: 0, columns: 70 },    // exactly once for recording onto videotape. ...
    { row: 9, column: 0, columns: 30 },    // Do you want to continue (y/n)?
    { row: 11, column: 0, columns: 80 },   // nothing below
  ]);
  for (const [what, counts, colour] of [["the title", title, "lightRed"], ["WARNING:", warning, "lightGreen"],
                                        ["the warning's lines", lines, "green"], ["the prompt", prompt, "lightRed"]]) {
    assert.ok(counts.lit > 100 && counts[colour] > 0.6 * counts.lit, `${what} on the canvas: ${JSON.stringify(counts)}`);
  }
  assert.equal(below.lit, 0, "the canvas is black below the prompt");

  await page.keyboard.press("y");
  await page.waitForFunction(() => window.vintrell.frame >= 0, null, { timeout: 30000 });

  // Ten seconds of the show: the frames the page shows against its own clock, each read in a
  // display of the page, with that display's time. A stretch in which the machine was too busy
  // for the page to keep up (the show tied to the clock again) says nothing of the pace, and
  // another is measured.
  const sample = () => page.evaluate(() => new Promise(resolve => requestAnimationFrame(now => resolve({
    frame: window.vintrell.frame, now, restarts: window.vintrell.paceRestarts }))));
  let rate = null;
  for (let stretch = 1; stretch <= 3 && rate === null; ++stretch) {
    const first = await sample();
    await sleep(10000);
    const last = await sample();
    if (last.restarts === first.restarts) rate = (last.frame - first.frame) / ((last.now - first.now) / 1000);
    else t.diagnostic(`stretch ${stretch}: the show fell behind the page's clock, measured again`);
  }
  assert.ok(rate !== null, "in three stretches of ten seconds the show fell behind the page's clock each time");
  t.diagnostic(`${rate.toFixed(3)} frames a second, the adapter's rate is ${adapterRate.toFixed(3)}`);
  assert.ok(Math.abs(rate / adapterRate - 1) < 0.01, `${rate} frames a second, not within 1% of ${adapterRate}`);

  await page.screenshot({ path: path.join(artifacts, "page.png") });
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#screenshot")]);
  assert.match(download.suggestedFilename(), /^vintrell-\d{4}-\d{2}-\d{2}-\d{6}\.png$/);
  await download.saveAs(path.join(artifacts, "screenshot-button.png"));
  assert.deepEqual(pngSize(path.join(artifacts, "screenshot-button.png")), { width: 1280, height: 960 });

  const pageLines = await digestOf(page);
  writeFileSync(path.join(artifacts, "page-paced.txt"), pageLines.map(frame => frame.line + "\n").join(""));
  assert.ok(pageLines.filter(frame => frame.number >= 0).length > 10 * adapterRate, "ten seconds of the show recorded");
  const answered = captureDigest("capture-paced.txt", ["--answer-after", answerAfter(pageLines, atOnce)]);
  assertSameFrames(pageLines, answered, "the paced page");
  assert.deepEqual(errors, []);
  await context.close();
});

// The archive of the native build without one of its members, packed by its own qirpack.
function archiveWithout(member) {
  const native = path.dirname(capture);
  const members = readFileSync(path.join(root, "tools/art/archive_members.txt"), "utf8").split("\n")
    .filter(line => line && !line.startsWith("#")).map(line => line.split(/ +/)[1]).filter(name => name !== member);
  const file = path.join(artifacts, `without-${member}.qir`);
  execFileSync(path.join(native, "qirpack"), ["-o", file, ...members.map(name => path.join(native, "members", name))]);
  return file;
}

for (const { name, without, exitStatus } of [
  { name: "the whole program", without: null, exitStatus: 0 },
  { name: "the program's end at a missing picture, thrown as the native one is", without: "ending.map", exitStatus: 1 },
]) {
  test(`unpaced and offline once loaded, the page plays ${name}, as vintrell-capture does`, { timeout: 120000 }, async () => {
    const atOnce = captureDigest("capture-at-once.txt", []);
    const archive = without === null ? null : archiveWithout(without);
    const { page, context, errors } = await open(`?time=${time}&unpaced&digest`, archive && (context =>
      context.route("**/brelik.qir", route => route.fulfill({ body: readFileSync(archive) }))));
    await page.waitForFunction(() => window.vintrell.shown > 0);
    await context.setOffline(true);
    await page.keyboard.press("y");
    await page.waitForFunction(() => window.vintrell.status === "ended", null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => window.vintrell.exitStatus), exitStatus);
    // The last screen, held a while.
    const ended = await page.evaluate(() => window.vintrell.frame);
    await page.waitForFunction(ended => window.vintrell.frame > ended + 200, ended);
    await page.screenshot({ path: path.join(artifacts, `end-${exitStatus}.png`) });
    const pageLines = await digestOf(page);
    await context.close();
    const answered = captureDigest(`capture-end-${exitStatus}.txt`, [
      "--answer-after", answerAfter(pageLines, atOnce), "--hold-end", "2", ...(archive ? ["--exe", archive] : [])], exitStatus);
    assert.ok(pageLines.length >= answered.length, "the page has every frame of the capture");
    assertSameFrames(pageLines.slice(0, answered.length), answered, name);
    assert.deepEqual(errors, []);
  });
}

test("a key pressed in the snow scene ends it, as a key at that frame does in vintrell-capture",
     { timeout: 120000 }, async () => {
  const atOnce = captureDigest("capture-at-once.txt", []);
  const { page, context } = await open(`?time=${time}&unpaced&digest`);
  await page.waitForFunction(() => window.vintrell.shown > 0);
  await page.keyboard.press("y");
  await page.waitForFunction(() => window.vintrell.frame >= 2000, null, { timeout: 60000 });
  await page.keyboard.press(" ");
  await page.waitForFunction(() => window.vintrell.status === "ended", null, { timeout: 60000 });
  const pageLines = await digestOf(page);
  await context.close();
  const wait = answerAfter(pageLines, atOnce);
  const unpressed = captureDigest("capture-unpressed.txt", ["--answer-after", wait]);
  const differs = pageLines.findIndex((frame, k) => frame.line !== unpressed[k].line);
  const firstChanged = pageLines[differs].number;
  assert.ok(firstChanged > 2000, `the key changed the show from frame ${firstChanged}, before it was pressed`);
  // The page takes keys between its displays; the capture presses one as a frame begins. One of
  // the frames just before the first changed one gives the page's whole program exactly.
  let matched = null;
  for (let key = firstChanged; key >= firstChanged - 3 && matched === null; --key) {
    const pressed = captureDigest("capture-pressed.txt", ["--answer-after", wait, "--key-at", String(key)]);
    if (pressed.every((frame, k) => pageLines[k]?.line === frame.line)) matched = pressed;
  }
  assert.ok(matched !== null, `no key at frames ${firstChanged - 3} to ${firstChanged} gives the page's frames`);
  assert.ok(matched.length < unpressed.length, "the program ended sooner");
});

for (const { name, query, setUp, status, says } of [
  { name: "without WebAssembly", query: `?time=${time}`, status: "no-webassembly",
    setUp: context => context.addInitScript(() => { delete window.WebAssembly; }), says: /needs WebAssembly/ },
  { name: "with a ?time that is no time", query: "?time=soon", status: "failed", says: /\?time= takes the calendar time/ },
]) {
  test(`the page says plainly what is wrong ${name}`, async () => {
    const { page, context } = await open(query, setUp);
    await page.waitForFunction(status => window.vintrell.status === status, status);
    assert.ok(await page.isVisible("#message"));
    assert.match(await page.textContent("#message"), says);
    await page.screenshot({ path: path.join(artifacts, `message-${status}.png`) });
    await context.close();
  });
}

test("without its archive the page's program says file corrupt! as the native one does", async () => {
  // A directory of its own, with no brelik.qir to fall back on.
  const cwd = mkdtempSync(path.join(tmpdir(), "vintrell-web-test-"));
  const file = path.join(artifacts, "capture-no-archive.txt");
  const run = spawnSync(capture, ["--time", String(time), "--exe", path.join(cwd, "vintrell"), "--hold-end", "1",
                                  "--digest", file], { cwd, stdio: "ignore" });
  rmSync(cwd, { recursive: true });
  assert.equal(run.status, 1, "vintrell-capture without an archive");
  const corrupt = parseDigest(readFileSync(file, "utf8")).at(-1).hash;
  const { page, context } = await open(`?time=${time}`, context => context.route("**/brelik.qir", route => route.fulfill({ status: 404 })));
  await page.waitForFunction(() => window.vintrell.shown > 0);
  await page.keyboard.press("y");
  await page.waitForFunction(() => window.vintrell.status === "ended");
  assert.equal(await page.evaluate(() => window.vintrell.exitStatus), 1);
  assert.match(await page.textContent("#state"), /brelik\.qir/);
  await page.waitForFunction(hash => window.vintrell.hash === hash, corrupt);
  await context.close();
});

test("the fullscreen button and F11 put the 4:3 picture on the whole screen and back", async () => {
  const { page, context } = await open(`?time=${time}`);
  await page.waitForFunction(() => window.vintrell.shown > 0);
  const box = () => page.evaluate(() => {
    const rect = document.getElementById("picture").getBoundingClientRect();
    return { fullscreen: document.fullscreenElement?.id ?? null, x: rect.x, y: rect.y, width: rect.width,
             height: rect.height, screenWidth: innerWidth, screenHeight: innerHeight };
  });
  for (const press of [() => page.click("#fullscreen"), () => page.keyboard.press("F11")]) {
    await press();
    await page.waitForFunction(() => document.fullscreenElement?.id === "screen");
    const shown = await box();
    assert.ok(Math.abs(shown.width / shown.height - 4 / 3) < 0.01, `the picture is 4:3 (${JSON.stringify(shown)})`);
    assert.ok(Math.abs(shown.width - Math.min(shown.screenWidth, shown.screenHeight * 4 / 3)) < 1.5 &&
              Math.abs(shown.x - (shown.screenWidth - shown.width) / 2) < 1.5 &&
              Math.abs(shown.y - (shown.screenHeight - shown.height) / 2) < 1.5,
              `the picture fills the screen, centred (${JSON.stringify(shown)})`);
    await page.keyboard.press("F11");
    await page.waitForFunction(() => document.fullscreenElement === null);
  }
  assert.equal(await page.evaluate(() => window.vintrell.frame), null, "F11 is no answer at the prompt");
  await context.close();
});
