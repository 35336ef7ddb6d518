#!/usr/bin/env python3
"""The functions of a WebAssembly module that may be on the stack when it suspends.

Asyncify must instrument every function that can be on the stack while an import that suspends
(an EM_ASYNC_JS function, emscripten's own sleeping imports) runs; instrumenting more costs size
and speed. Left to itself it counts every indirect call and every exception trampoline
(invoke_*) as one that may suspend. Here the call graph is followed from the module's own code:

- a direct call is an edge;
- an exception trampoline invoke_*(f, ...) calls f, and a constant f is that one function; the
  wrapper that splits 64-bit arguments for a trampoline is on the stack below f, and so is the
  dynCall_* function through which the trampoline's JavaScript calls f back;
- a virtual call loads its callee from a vtable slot, load(load(object) + slot): its targets are
  the functions of its type at that slot of the vtables (found by their layout, the offset to
  the top and the type's info before the functions);
- any other indirect call may reach every function of its type in the table but the virtual
  ones (C++ takes no plain pointer to them) and those only ever called through a trampoline.

The page's module is read twice: as linked without Asyncify, with names, to make the list, and as
linked with it, without names, to check that every function the same reading finds is
instrumented (by its reading Asyncify's state).

Usage:
  asyncify_list.py list MODULE.js OUT.txt   the names, one a line, for -sASYNCIFY_ONLY=@OUT.txt
                                            (MODULE.js and .wasm linked as the real program is,
                                            without Asyncify, with --profiling-funcs for names)
  asyncify_list.py check MODULE.js          fails unless every function that may be on the stack
                                            at a suspension is instrumented (the real program)
"""

import re
import subprocess
import sys

# Emscripten's imports that may suspend (its DEFAULT_ASYNCIFY_IMPORTS), by their names in the
# JavaScript glue, which may add a leading underscore.
SUSPENDING = [
    "__asyncjs__*", "emscripten_sleep", "emscripten_wget", "emscripten_wget_data",
    "emscripten_idb_*", "SDL_Delay", "emscripten_scan_registers", "emscripten_lazy_load_code",
    "emscripten_fiber_swap", "_emval_await", "_dlopen_js", "fd_sync", "__wasi_fd_sync",
]
TOKEN = re.compile(r'\(|\)|"(?:[^"\\]|\\.)*"|[^\s()"]+')


def parse(text):
    """The module's text (wasm-dis) as nested lists of atoms."""
    stack = [[]]
    for token in TOKEN.findall(text):
        if token == "(":
            stack.append([])
        elif token == ")":
            node = stack.pop()
            stack[-1].append(node)
        else:
            stack[-1].append(token)
    return stack[0][0]


def unescape_name(atom):
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), atom[1:])


def string_bytes(atom):
    out = bytearray()
    body = atom[1:-1]
    i = 0
    simple = {"n": 10, "t": 9, "r": 13, '"': 34, "'": 39, "\\": 92}
    while i < len(body):
        if body[i] == "\\":
            if body[i + 1] in simple:
                out.append(simple[body[i + 1]])
                i += 2
            else:
                out.append(int(body[i + 1:i + 3], 16))
                i += 3
        else:
            out += body[i].encode()
            i += 1
    return bytes(out)


def signature(node):
    """(params, results) of a func or type node's param and result children."""
    params, results = [], []
    for child in node:
        if isinstance(child, list) and child and child[0] in ("param", "result"):
            types = [a for a in child[1:] if not a.startswith("$")]
            (params if child[0] == "param" else results).extend(types)
    return tuple(params), tuple(results)


def matches(pattern, name):
    return re.fullmatch(re.escape(pattern).replace(r"\*", ".*"), name) is not None


def children(node):
    return [c for c in node if isinstance(c, list)]


def offset_of(node):
    for atom in node[1:]:
        if isinstance(atom, str) and atom.startswith("offset="):
            return int(atom[7:], 0)
    return 0


class Module:
    def __init__(self, tree, glue):
        self.types = {}
        self.imports = {}  # name -> (module.field, signature)
        self.funcs = {}  # name -> (signature, body nodes)
        self.table = {}  # index -> name
        self.memory = {}  # address -> byte
        self.exports = {}  # export name -> function name
        for node in children(tree):
            kind = node[0]
            if kind == "type":
                self.types[node[1]] = signature(node[2])
            elif kind == "import" and children(node)[0][0] == "func":
                inner = children(node)[0]
                field = string_bytes(node[2]).decode()
                field = glue.get(field, field)
                self.imports[unescape_name(inner[1])] = (field, signature(inner))
            elif kind == "func":
                self.funcs[unescape_name(node[1])] = (signature(node), node[2:])
            elif kind == "elem":
                offset = next(i for i, c in enumerate(node) if isinstance(c, list))
                start = int(node[offset][1])
                names = [a for a in node[offset + 1:] if isinstance(a, str) and a.startswith("$")]
                for i, name in enumerate(names):
                    self.table[start + i] = unescape_name(name)
            elif kind == "data":
                offset = [c for c in children(node) if c[0] == "i32.const"]
                if offset:
                    address = int(offset[0][1])
                    for atom in node[1:]:
                        if isinstance(atom, str) and atom.startswith('"'):
                            data = string_bytes(atom)
                            for i, byte in enumerate(data):
                                self.memory[address + i] = byte
                            address += len(data)
            elif kind == "export":
                target = children(node)[0]
                if target[0] == "func":
                    field = string_bytes(node[1]).decode()
                    self.exports[glue.get(field, field)] = unescape_name(target[1])

    def word(self, address):
        m = self.memory
        if address not in m:
            return None
        return sum(m.get(address + i, 0) << (8 * i) for i in range(4))


def walk(nodes):
    for node in nodes:
        if isinstance(node, list):
            yield node
            yield from walk(node[1:])


class CallGraph:
    def __init__(self, module):
        self.m = module
        # The trampolines: emscripten's invoke_* imports, and the functions that hand their own
        # first argument to one as its callee (the wrappers that split 64-bit arguments for it).
        self.trampolines = {n for n, (field, _) in module.imports.items()
                            if matches("invoke_*", field)}
        for name, (_, body) in module.funcs.items():
            if any(node[0] == "call" and unescape_name(node[1]) in self.trampolines and
                   children(node)[:1] == [["local.get", "$0"]] for node in walk(body)):
                self.trampolines.add(name)
        stored, invoked, assigned_in = set(), set(), {}
        for name, (_, body) in module.funcs.items():
            assigned = assigned_in.setdefault(name, {})
            for node in walk(body):
                if node[0] in ("local.set", "local.tee"):
                    assigned.setdefault(node[1], []).append(children(node)[0])
                elif node[0] == "i32.store" and children(node)[1][0] == "i32.const":
                    stored.add(int(children(node)[1][1]) & 0xFFFFFFFF)
                elif node[0] == "call" and self.is_invoke(unescape_name(node[1])):
                    first = (children(node) or [[""]])[0]
                    if first[0] == "i32.const":
                        invoked.add(int(first[1]))
        # A vtable pointer is stored by a constructor, or held in the data of an object made at
        # compile time; the functions it points at are called only through vtable slots.
        low, high = min(module.memory, default=0), max(module.memory, default=0)
        in_data = {module.word(a) for a in range(low - low % 4, high, 4)} - {None}
        self.vtables = {v for v in stored | in_data if self.looks_like_vtable(v, low, high)}
        virtual, self.slot_words = set(), {}
        for vtable in self.vtables:
            address = vtable
            while module.word(address) in module.table:
                virtual.add(module.word(address))
                self.slot_words.setdefault(address - vtable, set()).add(module.word(address))
                address += 4
        # Any other function in the table may be reached through a plain function pointer, but
        # for one called only by trampolines: C++ takes no plain pointer to a virtual function,
        # and a function called under a try is taken to be called so alone. (Neither the code's
        # constants nor the data's words tell pointers from plain numbers.)
        self.by_type, self.plain_by_type = {}, {}
        for index, name in module.table.items():
            self.by_type.setdefault(self.sig(name), set()).add(index)
            if index not in virtual and index not in invoked:
                self.plain_by_type.setdefault(self.sig(name), set()).add(index)
        # The JavaScript side of a trampoline whose callee takes 64-bit arguments calls back
        # through an exported dynCall_* function, which reaches every function of its type.
        self.dyncalls = {f for e, f in module.exports.items() if e.startswith("dynCall_")}
        for name in list(self.dyncalls):
            self.dyncalls |= {unescape_name(n[1]) for n in walk(module.funcs[name][1])
                              if n[0] == "call" and unescape_name(n[1]) in module.funcs}
        self.slot_cache = {}
        self.callees = {}  # function -> the functions and imports it may call
        # A wrapper of a trampoline is on the stack too, below its callee: the callees of the
        # calls through each wrapper.
        self.through = {}
        for name, (_, body) in module.funcs.items():
            out = set()
            assigned = assigned_in[name]
            if name in self.dyncalls:
                assigned = None
            for node in walk(body):
                if node[0] in ("call", "return_call"):
                    target = unescape_name(node[1])
                    if self.is_invoke(target) and children(node):
                        if name in self.trampolines:
                            continue  # a wrapper's callee is its caller's
                        # The callee's own signature: the trampoline's without the pointer.
                        params, results = self.sig(target)
                        reached = self.targets(children(node)[0], (params[1:], results), assigned)
                        out |= reached
                        if target in module.funcs:
                            self.through.setdefault(target, set()).update(reached)
                    else:
                        out.add(target)
                elif node[0] in ("call_indirect", "return_call_indirect"):
                    type_node = [c for c in children(node) if c[0] == "type"][0]
                    operands = [c for c in children(node) if c[0] != "type"]
                    out |= self.targets(operands[-1], module.types[type_node[1]], assigned)
            self.callees[name] = out

    def is_invoke(self, name):
        return name in self.trampolines

    def looks_like_vtable(self, address, low, high):
        """Itanium's layout: the offset to the top, the type's info, then the functions; the
        type's info holds its own vtable pointer, then its name, a string."""
        top, info = self.m.word(address - 8), self.m.word(address - 4)
        if address % 4 != 0 or top is None or not (top == 0 or top >= 0xFFFF0000):
            return False
        if self.m.word(address) not in self.m.table or info is None or not low <= info <= high:
            return False
        name = self.m.word(info + 4)
        if name is None or not low <= name <= high:
            return False
        end = name
        while 0x20 < self.m.memory.get(end, 0) < 0x7F:
            end += 1
        return end > name and self.m.memory.get(end) == 0

    def sig(self, name):
        if name in self.m.funcs:
            return self.m.funcs[name][0]
        return self.m.imports[name][1]

    def at_slot(self, slot, sig):
        key = (slot, sig)
        if key not in self.slot_cache:
            found = self.slot_words.get(slot, set()) & self.by_type.get(sig, set())
            self.slot_cache[key] = found | self.plain_by_type.get(sig, set())
        return self.slot_cache[key]

    def is_vtable_load(self, expr, assigned, seen):
        if expr[0] == "i32.load":
            return True
        if expr[0] == "local.get" and expr[1] not in seen:
            values = assigned.get(expr[1], [])
            seen = seen | {expr[1]}
            return bool(values) and all(self.is_vtable_load(v, assigned, seen) for v in values)
        return False

    def indices(self, expr, sig, assigned, seen=frozenset()):
        """The table indices `expr` may hold (any of its type where `assigned` is None)."""
        if assigned is None:
            return self.by_type.get(sig, set())
        if expr[0] == "i32.const":
            return {int(expr[1]) & 0xFFFFFFFF}
        if expr[0] == "i32.load" and self.is_vtable_load(children(expr)[0], assigned, frozenset()):
            return self.at_slot(offset_of(expr), sig)
        if expr[0] == "local.get" and expr[1] not in seen and assigned.get(expr[1]):
            found = set()
            for value in assigned[expr[1]]:
                found |= self.indices(value, sig, assigned, seen | {expr[1]})
            return found
        if expr[0] == "select":
            found = set()
            for value in children(expr)[:2]:
                found |= self.indices(value, sig, assigned, seen)
            return found
        return self.plain_by_type.get(sig, set())

    def targets(self, expr, sig, assigned):
        return {self.m.table[i] for i in self.indices(expr, sig, assigned) if i in self.m.table}

    def may_suspend(self):
        """Every function that may be on the stack while a suspending import runs."""
        suspending = {n for n, (field, _) in self.m.imports.items()
                      if any(matches(p, field) or matches(p, field[1:]) for p in SUSPENDING)}
        callers = {}
        for name, out in self.callees.items():
            for target in out:
                callers.setdefault(target, set()).add(name)
        found = set()
        todo = list(suspending)
        while todo:
            for caller in callers.get(todo.pop(), ()):
                if caller not in found:
                    found.add(caller)
                    todo.append(caller)
        return found | {w for w, reached in self.through.items() if reached & found}

    def dyncalls_for(self, functions):
        """The names of the dynCall_* functions that may call one of `functions`: a link with
        Asyncify makes one for each type in the table, which the trampolines call back through
        (those of 64-bit arguments are the legalstub$dynCall_* in the module already)."""
        codes = {"i32": "i", "i64": "j", "f32": "f", "f64": "d"}
        table = set(self.m.table.values())
        names = set()
        for name in functions & table:
            params, results = self.sig(name)
            code = ("".join(codes[t] for t in results) or "v") + "".join(codes[t] for t in params)
            if "j" not in code:
                names.add("dynCall_" + code)
        return names


def listed(name):
    """`name` as Binaryen's list reads it. Emscripten reads a '.' as a space, and Binaryen splits
    the list at commas outside brackets, so an operator's own '<' or '>' (operator<<) would end a
    name early. Such a name is cut where its brackets last closed, before its first '.', and ends
    in a wildcard, which matches at least the function meant (one more instrumented costs only
    size). (A wildcard within a name, as in "f*1" for "f.1", makes Binaryen's matching fail.)"""
    depth = 0
    whole = 0  # how much of the name is plain, its brackets closed
    for at, char in enumerate(name):
        if char == ".":
            break
        depth += {"(": 1, "<": 1, "[": 1, "{": 1, ")": -1, ">": -1, "]": -1, "}": -1}.get(char, 0)
        if depth < 0:
            break
        if depth == 0:
            whole = at + 1
    return name if whole == len(name) else name[:whole] + "*"


def load(path, glue_path):
    """The module at `path`, its imports and exports named as its JavaScript glue at `glue_path`
    names them (an optimised link gives them short names that only the glue maps)."""
    with open(glue_path, encoding="utf-8") as glue_file:
        glue_text = glue_file.read()
    imports = re.search(r"asmLibraryArg\s*=\s*\{([^}]*)\}", glue_text)
    glue = dict(re.findall(r'"?([\w$]+)"?\s*:\s*([\w$]+)', imports.group(1))) if imports else {}
    exports = re.findall(r'Module\["_?(\w+)"\]\s*=\s*Module\["asm"\]\["([\w$]+)"\]', glue_text)
    glue.update({short: name for name, short in exports})
    text = subprocess.run(["wasm-dis", path], check=True, capture_output=True, text=True).stdout
    text = "\n".join(line for line in text.splitlines() if not line.lstrip().startswith(";;"))
    return Module(parse(text), glue)


def instrumented(module):
    """The functions Asyncify instrumented: those that read its state global."""
    start = module.funcs[module.exports["asyncify_start_unwind"]][1]
    state = [n for n in walk(start) if n[0] == "global.set"][0][1]
    return {name for name, (_, body) in module.funcs.items()
            if any(n[0] == "global.get" and n[1] == state for n in walk(body))}


def main(argv):
    wasm = re.sub(r"\.js$", ".wasm", argv[2]) if len(argv) > 2 else ""
    if len(argv) == 4 and argv[1] == "list":
        graph = CallGraph(load(wasm, argv[2]))
        found = graph.may_suspend()
        names = sorted({listed(n) for n in found | graph.dyncalls_for(found)})
        with open(argv[3], "w", encoding="utf-8") as out:
            out.writelines(name + "\n" for name in names)
        return 0
    if len(argv) == 3 and argv[1] == "check":
        module = load(wasm, argv[2])
        missing = CallGraph(module).may_suspend() - instrumented(module)
        for name in sorted(missing):
            print(f"{wasm}: function {name} may be on the stack at a suspension but is not "
                  "instrumented by Asyncify", file=sys.stderr)
        return 1 if missing else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
