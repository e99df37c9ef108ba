#!/usr/bin/env python3
"""Checks that the shipped scene files are what their generators write today, so that an edit to a
generator that was not run again (or a hand edit to a generated file) shows up as a failing test.

Usage: test_generated.py SCENES_DIR
"""
import glob
import os
import subprocess
import sys
import tempfile

TOOLS = os.path.dirname(os.path.abspath(__file__))


def main(scenes):
    failures = []
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, AIRPORT_SCENES_OUT=out)
        for generator in sorted(glob.glob(os.path.join(TOOLS, "make_scene*.py"))):
            run = subprocess.run([sys.executable, generator], env=env, capture_output=True, text=True)
            if run.returncode != 0:
                failures.append("%s failed: %s" % (os.path.basename(generator), run.stderr.strip()))
        for name in sorted(os.listdir(out)):
            shipped = os.path.join(scenes, name)
            with open(os.path.join(out, name)) as f:
                fresh = f.read()
            if not os.path.exists(shipped):
                failures.append("%s is generated but not shipped" % name)
                continue
            with open(shipped) as f:
                if f.read() != fresh:
                    failures.append("%s differs from what its generator writes: run the generator again" % name)
    for line in failures:
        print(line)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
