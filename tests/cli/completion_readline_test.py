#!/usr/bin/env python3
"""The bash completion as a user meets it: an interactive bash on a terminal, its readline
inserting what the completion gives, quotes and all. Each line is typed with a TAB; the line that
readline leaves is read back through a key bound to print it, with the words bash makes of it, and
those words are given to the real ventrel-cli where they are a list entry.

Usage: completion_readline_test.py <completion script> <ventrel-cli> <scratch folder>
"""
import os
import pty
import select
import shutil
import subprocess
import sys
import time

LIMIT = 20  # seconds for bash to answer one line

script, cli, work = (os.path.abspath(arg) for arg in sys.argv[1:4])
shutil.rmtree(work, ignore_errors=True)
for folder in ("ferr", "placa", "sub dir", "it's dir"):
    os.makedirs(os.path.join(work, folder))
for name in ("a b.rpcfg", "placa.rpcfg"):
    open(os.path.join(work, name), "w").close()

# (typed, the line readline leaves, the words bash makes of it past the command's name or None
# for a quote still open, the option whose value the last word is, for the program to take it)
CASES = [
    ('ventrel-cli set --speed "Super L', 'ventrel-cli set --speed "Super Lenta" ',
     ["set", "--speed", "Super Lenta"], "--speed"),
    ('ventrel-cli set --beep "Bip', 'ventrel-cli set --beep "Bip ', None, None),
    ("ventrel-cli set --speed m", "ventrel-cli set --speed Média ",
     ["set", "--speed", "Média"], "--speed"),
    ("ventrel-cli set --speed s", "ventrel-cli set --speed Super\\ ",
     ["set", "--speed", "Super "], None),
    ("ventrel-cli set --speed 'super l", "ventrel-cli set --speed 'Super Lenta' ",
     ["set", "--speed", "Super Lenta"], "--speed"),
    ('ventrel-cli set --speed="Super R', 'ventrel-cli set --speed="Super Rápida" ',
     ["set", "--speed=Super Rápida"], None),
    ('ventrel-cli make --beep "bip 3', 'ventrel-cli make --beep "Bip 3" ',
     ["make", "--beep", "Bip 3"], "--beep"),
    ('ventrel-cli read --tools "it', 'ventrel-cli read --tools "it\'s dir"/',
     ["read", "--tools", "it's dir/"], None),
    ("ventrel-cli read --tools fer", "ventrel-cli read --tools ferr/",
     ["read", "--tools", "ferr/"], None),
    ('ventrel-cli show "a', 'ventrel-cli show "a b.rpcfg" ', ["show", "a b.rpcfg"], None),
    ('ventrel-cli make -qo "a', 'ventrel-cli make -qo "a b.rpcfg" ',
     ["make", "-qo", "a b.rpcfg"], None),
    ("ventrel-cli --q", "ventrel-cli --quiet ", ["--quiet"], None),
    ("ventrel-cli show -- --j", "ventrel-cli show -- --j", ["show", "--", "--j"], None),
]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL " + message)


pid, fd = pty.fork()
if pid == 0:
    os.chdir(work)
    os.environ.update({"LC_ALL": "C.UTF-8", "INPUTRC": "/dev/null", "TERM": "dumb", "PS1": "$ ",
                       "HOME": work, "HISTFILE": "/dev/null"})
    os.execvp("bash", ["bash", "--norc", "--noprofile", "-i"])


def read_until(marker):
    got = b""
    end = time.monotonic() + LIMIT
    while marker not in got:
        left = end - time.monotonic()
        if left <= 0:
            raise SystemExit("bash did not answer within %d s; it printed %r" % (LIMIT, got))
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                got += os.read(fd, 4096)
            except OSError:
                raise SystemExit("bash ended; it printed %r" % got)
    return got.decode("utf-8", "replace")


def send(text):
    os.write(fd, text.encode())


# The markers are split in the command, which the terminal echoes before "stty -echo" runs.
# Ctrl-T prints the line between << and >>, then each word bash makes of it in [ ], then ##.
send("stty -echo; bind 'set bell-style none'; bind 'set show-all-if-ambiguous on'; "
     "source '%s' || echo NO''SCRIPT; "
     "_show() { local w; printf '\\n<<%%s>>' \"$READLINE_LINE\"; "
     "eval \"w=($READLINE_LINE)\" 2>/dev/null && printf '[%%s]' \"${w[@]}\"; printf '##\\n'; }; "
     "bind -x '\"\\C-t\": _show'; echo RE''ADY\n" % script.replace("'", "'\\''"))
if "NOSCRIPT" in read_until(b"READY\r\n"):
    raise SystemExit("the completion script could not be sourced: " + script)

try:
    for typed, line, words, option in CASES:
        send(typed + "\t\x14")
        shown = read_until(b"##\r\n")
        got_line = shown[shown.rindex("<<") + 2:shown.rindex(">>")]
        got_words = [w for w in shown[shown.rindex(">>") + 2:shown.rindex("##")].split("]")[:-1]]
        got_words = [w[1:] for w in got_words]
        if got_line != line:
            fail("%r: readline left %r, not %r" % (typed, got_line, line))
        elif words is None:
            if got_words:
                fail("%r: %r is no complete command line, yet bash read %r" % (
                    typed, got_line, got_words))
        elif got_words[1:] != words:
            fail("%r: bash reads %r, not %r" % (typed, got_words[1:], words))
        elif option:
            run = subprocess.run([cli, "make", option, words[-1], "-o", "-"], capture_output=True,
                                 timeout=LIMIT)
            if run.returncode != 0:
                fail("%r: ventrel-cli refused %r: %r" % (typed, words[-1], run.stderr))
        send("\x01\x0b")
    # Folders offered in a list carry one "/", as bash's own completion shows them.
    send("ventrel-cli read --tools \t\x14")
    listing = read_until(b"##\r\n")
    if "ferr/" not in listing or "sub dir/" not in listing or "//" in listing:
        fail("the folders offered: %r" % listing)
    send("\x01\x0b")
finally:
    send("exit\n")
    os.waitpid(pid, 0)

if failures:
    print("%d readline completion case(s) failed" % len(failures))
    sys.exit(1)
print("all readline completion cases passed")
