"""Answers --help for the project's Python scripts that take no options of argparse's."""

import sys


def answer_help(doc):
    """Prints doc and ends the script when its first argument is --help or -h."""
    if sys.argv[1:2] in (["--help"], ["-h"]):
        print(doc.strip())
        sys.exit(0)
