"""What changed in the tree since a commit, and which files of src/ and tests/ that reaches
through their includes: what the checks that look only at a change (scripts/tidy-all --since,
scripts/check-headers --since) must see again."""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def git(*args):
    run = subprocess.run(["git", *args], cwd=root, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{pathlib.Path(sys.argv[0]).name}: git {' '.join(args)} failed: {run.stderr.strip()}")
    return run.stdout


def changed_files(base):
    """The files changed between base and the working tree (untracked ones too), relative to
    the root."""
    return set(git("diff", "--name-only", base, "--").split()) | set(
        git("ls-files", "--others", "--exclude-standard").split())


def tree_includes():
    """The quoted includes of every C++ file of src/ and tests/, by the file's path relative to
    the root."""
    tree = [name for name in git("ls-files", "--cached", "--others", "--exclude-standard",
                                 "--", "src", "tests").split() if name.endswith((".cpp", ".h"))]
    return {name: include.findall((root / name).read_text(errors="replace"))
            for name in tree if (root / name).exists()}


def includes_any(included, headers):
    """Whether a file that includes `included` includes one of `headers`. An include "a/b.h" is
    taken to name every header whose path ends in /a/b.h: a file may be reached needlessly,
    never missed."""
    return any(("/" + h).endswith("/" + i) for i in included for h in headers)


def reached_headers(names, includes):
    """The changed headers among `names` and every header that includes one of them, directly or
    through other headers."""
    headers = {name for name in names if name.endswith(".h") and name in includes}
    while True:
        more = {name for name, included in includes.items() if name.endswith(".h")
                and name not in headers and includes_any(included, headers)}
        if not more:
            return headers
        headers |= more
