#!/usr/bin/env python3
"""The whole program's video as `vintrell-capture --video show.mp4` makes it: wall time per run
(and as a fraction of the run's emulated length), the file's size, and the PSNR of frames of each
scene against the PNG of the same frame at the same scale, ffmpeg's psnr filter on the frame
decoded as the stream's tags say.

    bench/video_export.py BUILD_DIR [RUNS] [--cpus LIST]

--cpus runs the tool (and the ffmpeg it starts) on those processors only, as taskset does: 0,1
for a machine of two. Every run is --time 1000, so runs and machines compare; x264 takes as many
threads as it finds processors, and the frames' PSNR differs a little with them."""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

# Frames of the warning, the waves, the tree, the snow and its scroller, the ending, the closing line.
FRAMES = [-100, 400, 1700, 3500, 6000, 9000, 13000, 16500, 18200, 18700]
TIMING = ["--time", "1000"]
VIDEO_TIMES = ["--answer-after", "4", "--hold-end", "3"]  # a video's own, for the PNGs of its frames


def tool_run(tool, arguments, directory, prefix=()):
    started = time.monotonic()
    done = subprocess.run([*prefix, tool, *TIMING, *arguments], cwd=directory, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, check=True)
    return time.monotonic() - started, done.stderr


def png_name(number):
    return f"frame-{'-' if number < 0 else ''}{abs(number):06d}.png"


def psnr(video, index, png, directory):
    frame = os.path.join(directory, "decoded.png")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", f"file:{video}", "-vf",
                    f"select=eq(n\\,{index}),scale=in_color_matrix=bt709:in_range=tv:"
                    "flags=bicubic+accurate_rnd+full_chroma_int,format=rgb24",
                    "-frames:v", "1", frame], check=True)
    said = subprocess.run(["ffmpeg", "-v", "info", "-i", frame, "-i", png, "-lavfi",
                           "[0]format=rgb24[a];[1]format=rgb24[b];[a][b]psnr", "-f", "null", "-"],
                          stderr=subprocess.PIPE, text=True, check=True).stderr
    return float(re.search(r"average:([0-9.]+|inf)", said).group(1))


def main():
    arguments = sys.argv[1:]
    prefix = ()
    if "--cpus" in arguments:
        at = arguments.index("--cpus")
        prefix = ("taskset", "-c", arguments[at + 1])
        del arguments[at:at + 2]
    if not arguments:
        raise SystemExit(__doc__)
    tool = os.path.join(os.path.abspath(arguments[0]), "vintrell-capture")
    runs = int(arguments[1]) if len(arguments) > 1 else 3
    with tempfile.TemporaryDirectory() as directory:
        video = os.path.join(directory, "show.mp4")
        walls = []
        emulated = 0.0
        for _ in range(runs):
            wall, said = tool_run(tool, ["--video", video], directory, prefix)
            emulated = float(re.search(r"([0-9.]+) emulated seconds", said).group(1))
            walls.append(wall)
        print(f"whole video: {emulated:.1f} emulated s; wall s of {runs} runs: "
              + " ".join(f"{wall:.1f}" for wall in walls)
              + f"; median {statistics.median(walls):.1f} s = 1/{emulated / statistics.median(walls):.1f}"
              f" of the emulated length; {os.path.getsize(video) / 1e6:.1f} MB")
        # The video's n-th frame is the run's n-th: the digest of the same run numbers them.
        tool_run(tool, [*VIDEO_TIMES, "--digest", "digest.txt"], directory)
        with open(os.path.join(directory, "digest.txt")) as digest:
            numbers = [int(line.split()[0]) for line in digest]
        line = []
        for number in FRAMES:
            tool_run(tool, [*VIDEO_TIMES, "--png", "png", "--scale", "4", "--from", str(number), "--to",
                            str(number)], directory)
            png = os.path.join(directory, "png", png_name(number))
            line.append(f"{number}:{psnr(video, numbers.index(number), png, directory):.2f}")
        print("PSNR (dB) of frame:PSNR against its PNG: " + " ".join(line))


if __name__ == "__main__":
    main()
