"""Walks Ventrel by keyboard under the real Orca and checks, key by key, what Orca said against
a table. Keys go in through xdotool; what Orca says is read from its debug log as it is written.

Usage: orca_walk.py BOUND LOG READY TABLE BELLS [--record]

Waits for Orca to be on, writes READY (the caller then starts Ventrel), gives the window the
focus and plays the table's steps. BELLS is where x_bells.py writes the bells rung on the display;
a step whose third column says "bells=N" must ring exactly N of them. With --record it prints
what Orca said after each step in the table's own format instead of checking it. Every wait is
bounded by BOUND seconds."""

import re
import subprocess
import sys
import time

BOUND = float(sys.argv[1])
LOG, READY, TABLE, BELLS = sys.argv[2:6]
RECORD = "--record" in sys.argv[6:]
TITLE = "Ventrel v1.5"
# Orca's speech goes quiet for this long once a step's speech is all there: whatever it says
# later belongs to no key, and shows up as unexpected speech in the next step.
QUIET = 1.0
# A step's speech comes within a second even on a busy machine; a missing one fails the step
# after this long rather than after the bound of the slower waits.
STEP_BOUND = min(BOUND, 15.0)
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*[\[{]", re.DOTALL)


def fail(message):
    print("orca_walk: " + message, file=sys.stderr)
    sys.exit(1)


class Speech:
    """What Orca says, utterance by utterance, from its debug log. An utterance of several lines
    is kept as one, its lines joined by " / "."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.text = ""
        self.said = []

    def poll(self):
        chunk = self.file.read()
        if not chunk:
            return
        self.text += chunk.decode("utf-8", "replace")
        consumed = 0
        for match in SPEECH.finditer(self.text):
            self.said.append(" / ".join(line.strip() for line in match.group(1).split("\n")))
            consumed = match.end()
        # Keep what may be the start of an utterance still being written.
        tail = self.text[consumed:]
        start = tail.rfind("SPEECH OUTPUT: ")
        self.text = tail[start:] if start >= 0 else tail[-64:]

    def since(self, start):
        self.poll()
        return self.said[start:]


def contains_in_order(said, expected):
    position = 0
    for utterance in said:
        if position < len(expected) and utterance == expected[position]:
            position += 1
    return position == len(expected)


def optional(utterance):
    return utterance.startswith("?")


def matches(said, expected):
    """Whether the utterances are the table's, in order; one marked "?" may be missing."""
    if not expected:
        return not said
    head, rest = expected[0], expected[1:]
    if optional(head):
        return (bool(said) and said[0] == head[1:] and matches(said[1:], rest)) or matches(said, rest)
    return bool(said) and said[0] == head and matches(said[1:], rest)


def settle(speech, start, expected):
    """Waits until the step's expected speech is all there and Orca has gone quiet."""
    deadline = time.monotonic() + STEP_BOUND
    expected = [utterance for utterance in expected if not optional(utterance)]
    while time.monotonic() < deadline and not contains_in_order(speech.since(start), expected):
        time.sleep(0.05)
    count, quiet_since = len(speech.since(start)), time.monotonic()
    while time.monotonic() < deadline and time.monotonic() - quiet_since < QUIET:
        time.sleep(0.05)
        if len(speech.since(start)) != count:
            count, quiet_since = len(speech.since(start)), time.monotonic()
    return speech.since(start)


def run(*command):
    try:
        subprocess.run(command, check=True, timeout=BOUND, stdout=subprocess.DEVNULL)
    except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as error:
        fail("%s: %s" % (" ".join(command), error))


def press(keys):
    if keys.startswith("type:"):
        run("xdotool", "type", "--delay", "120", keys[len("type:"):])
    elif keys.startswith("hold:"):
        # Held as a finger holds it: the display repeats it until it goes up.
        _, key, seconds = keys.split(":")
        run("xdotool", "keydown", key)
        time.sleep(float(seconds))
        run("xdotool", "keyup", key)
    elif keys != "focus":
        run("xdotool", "key", *keys.split())


def bells_between(start, end):
    """The bells the display rang between two moments of the monotonic clock."""
    with open(BELLS, encoding="utf-8") as rung:
        times = [float(line.split()[1]) for line in rung if line.startswith("bell ")]
    return sum(1 for moment in times if start <= moment <= end)


def focus_window():
    try:
        found = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % TITLE],
            capture_output=True, text=True, timeout=BOUND)
        windows = found.stdout.split()
    except subprocess.TimeoutExpired:
        windows = []
    if not windows:
        fail("no window titled %r within %.0f s" % (TITLE, BOUND))
    run("xdotool", "windowactivate", "--sync", windows[0])


def read_table(path):
    steps = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            keys, _, rest = line.partition("\t")
            said, _, bells = rest.partition("\t")
            said = said.strip()
            expected = [] if said == "-" else [part.strip() for part in said.split(" | ")]
            bells = bells.strip()
            if bells and not re.fullmatch(r"bells=\d+", bells):
                fail("line %d: %r is not bells=N" % (number, bells))
            steps.append((number, keys.strip(), expected, int(bells[6:]) if bells else None))
    return steps


def main():
    steps = read_table(TABLE)
    speech = Speech(LOG)
    deadline = time.monotonic() + BOUND
    while time.monotonic() < deadline and "Screen reader on." not in speech.since(0):
        time.sleep(0.1)
    if "Screen reader on." not in speech.since(0):
        fail("Orca did not say it was on within %.0f s" % BOUND)
    start = len(speech.since(0))
    with open(READY, "w") as ready:
        ready.write("ready\n")

    failures = 0
    for number, keys, expected, bells in steps:
        began = time.monotonic()
        if keys == "focus":
            focus_window()
        else:
            start = len(speech.since(0))
            press(keys)
        said = settle(speech, start, [] if RECORD else expected)
        rung = bells_between(began, time.monotonic())
        if RECORD:
            print("%s\t%s\tbells=%d" % (keys, " | ".join(said) if said else "-", rung))
        elif not matches(said, expected):
            failures += 1
            print("line %d, %s: Orca said %r, the table says %r" % (number, keys, said, expected),
                  file=sys.stderr)
        elif bells is not None and rung != bells:
            failures += 1
            print("line %d, %s: the display rang %d bells, the table says %d" %
                  (number, keys, rung, bells), file=sys.stderr)
        else:
            print("%s: %s (bells: %d)" % (keys, " | ".join(said) if said else "(nothing)", rung))
    if failures:
        fail("%d of %d steps were not said as the table says" % (failures, len(steps)))


if __name__ == "__main__":
    main()
