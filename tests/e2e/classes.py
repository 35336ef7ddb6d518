"""Prints `module.Class` for each test class of the modules named that has tests of its own, one
a line: each becomes a test of its own for ctest, so that they run side by side."""

import sys
import unittest


def classes(module_names):
    loader = unittest.TestLoader()
    for name in module_names:
        found = []
        for suite in loader.loadTestsFromName(name):
            for case in suite:
                label = f"{name}.{type(case).__name__}"
                if label not in found:
                    found.append(label)
        yield from found


if __name__ == "__main__":
    print("\n".join(classes(sys.argv[1:])))
