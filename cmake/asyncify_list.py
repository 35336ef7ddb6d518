#!/usr/bin/env python3
"""The functions of a WebAssembly module that may be on the stack when it suspends.

Asyncify must instrument every function that can be on the stack while an import that suspends
(an EM_ASYNC_JS function, emscripten's own sleeping imports) runs; instrumenting more costs size
and speed. Left to itself it counts every indirect call and every exception trampoline
(invoke_*) as one that may suspend. Here the call graph is followed from the module's own code:

- a direct call is an edge;
- an exception trampoline invoke_*(f, ...) calls f; the wrapper that splits 64-bit arguments for
  a trampoline (a function that only hands its own first argument on as the callee) is on the
  stack below f, and so is the dynCall_* function through which the trampoline's JavaScript
  calls f back;
- an indirect call, or a trampoline's, reaches what its callee may hold, followed through the
  function's locals along its control flow (a local assigned again, as the optimiser reuses a
  parameter for a loaded callee, holds only what reaches the call): a constant is that one
  function; a word loaded from `slot` bytes past a pointer is a function of the call's type at
  that slot of a vtable (found by their layout: the offset to the top and the type's info
  before the functions), as a virtual call and std::function's call of the __func it holds
  are, or any function whose pointer the program keeps as a value; a word loaded from a slot
  chosen at run time (a pointer to a virtual member) is any function of the type, one from an
  array (an index times 4) a kept pointer, one from a known address the data's word there or a
  kept pointer; an argument, a call's result or a global is a kept pointer.
- a kept pointer is a function whose index is a word of the data outside the vtables' slots, or
  a constant of the code used as a value (stored, passed, returned, assigned), not only as an
  address, an operand of arithmetic or a comparison, a byte stored, or a callee.

The list is made from the program linked without Asyncify, with names; the real program, linked
with Asyncify by the same optimiser up to Asyncify's pass, is checked against the same reading:
every function that may be on the stack at a suspension must be instrumented in it (it reads
Asyncify's state), found by the symbol map emscripten writes with --emit-symbol-map; and a
function in it that the first link does not have (but Asyncify's own) fails the check too, since
the reading says nothing of it.

Usage:
  asyncify_list.py list CALLS.js OUT.txt    the names, one a line, for -sASYNCIFY_ONLY=@OUT.txt
                                            (CALLS.js and .wasm linked as the real program is,
                                            without Asyncify, with -sDYNCALLS=1 and
                                            --profiling-funcs for names)
  asyncify_list.py check CALLS.js REAL.js   fails unless every function of REAL.wasm that may be
                                            on the stack at a suspension is instrumented (REAL
                                            linked with --emit-symbol-map: REAL.js.symbols)
"""

import re
import subprocess
import sys

# Emscripten's imports that may suspend (its DEFAULT_ASYNCIFY_IMPORTS), by their names in the
# JavaScript glue, which may add a leading underscore.
SUSPENDING = [
    "__asyncjs__*", "emscripten_sleep", "emscripten_wget", "emscripten_wget_data",
    "emscripten_idb_*", "SDL_Delay", "emscripten_scan_registers", "emscripten_lazy_load_code",
    "emscripten_fiber_swap", "_emval_await", "_dlopen_js",
]
# fsync suspends only to sync a file system that keeps its files elsewhere (IDBFS): for any
# other it goes on at once, without unwinding. Such a file system's mount has its own syncfs.
SYNCING = ["fd_sync", "__wasi_fd_sync"]
SYNCING_FILE_SYSTEM = re.compile(r"syncfs\s*:\s*(?:function\s*)?\(\s*mount\b")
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
    def __init__(self, tree, glue, syncs):
        self.syncs = syncs  # whether its files may be synced elsewhere, which suspends
        self.types = {}
        self.imports = {}  # name -> (module.field, signature)
        self.funcs = {}  # name -> (signature, body nodes)
        self.table = {}  # index -> name
        self.memory = {}  # address -> byte
        self.exports = {}  # export name -> function name
        self.globals = [node for node in children(tree) if node[0] == "global"]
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


DECLARATIONS = ("param", "result", "local", "type")


def code_of(body):
    return [n for n in body if isinstance(n, list) and n[0] not in DECLARATIONS]


def params_of(body):
    return [n[1] for n in body if isinstance(n, list) and n[0] == "param"]


PARAM, ZERO = "param", "zero"  # a local's value on entry: an argument, or 0
ELEMENT = "element"  # an address that adds an index times 4


class LocalValues:
    """Which assignments (local.set or local.tee nodes, PARAM or ZERO) may reach each local.get
    of one function, following its structured control flow: blocks and their branches, loops to
    their fixed point, both arms of an if."""

    def __init__(self, body):
        self.reach = {}  # id(local.get node) -> set of assignments
        self.labels = {}
        state = {name: frozenset([PARAM]) for name in params_of(body)}
        self.run(code_of(body), state)

    @staticmethod
    def join(a, b):
        if a is None:
            return b
        if b is None:
            return a
        if a is b:
            return a
        out = dict(a)
        for name, values in b.items():
            mine = out.get(name)
            out[name] = values if mine is None else mine | values
        return out

    def run(self, nodes, state):
        for node in nodes:
            state = self.expr(node, state)
        return state

    def branch(self, label, state):
        self.labels[label] = self.join(self.labels.get(label), state)

    def expr(self, node, state):
        if state is None:
            return None  # unreachable code
        op = node[0]
        inner = [c for c in node[1:] if isinstance(c, list) and c[0] not in ("result", "type")]
        label = node[1] if len(node) > 1 and isinstance(node[1], str) and \
            node[1].startswith("$") else None
        if op == "block":
            self.labels[label] = None
            after = self.run(inner, state)
            return self.join(after, self.labels.pop(label, None))
        if op == "loop":
            entry = state
            while True:
                self.labels[label] = None
                after = self.run(inner, entry)
                again = self.join(entry, self.labels.pop(label, None))
                if again == entry:
                    return after
                entry = again
        if op == "if":
            state = self.expr(inner[0], state)
            arms = [self.expr(arm, state) for arm in inner[1:3]]
            return self.join(arms[0], arms[1] if len(arms) > 1 else state)
        if op in ("local.get",):
            self.reach.setdefault(id(node), set()).update(state.get(node[1], (ZERO,)))
            return state
        state = self.run(inner, state)
        if state is None:
            return None
        if op in ("local.set", "local.tee"):
            state = dict(state)
            state[node[1]] = frozenset([id(node)])
            return state
        if op in ("br", "br_if"):
            self.branch(node[1], state)
            return state if op == "br_if" else None
        if op == "br_table":
            for target in node[1:]:
                if isinstance(target, str) and target.startswith("$"):
                    self.branch(target, state)
            return None
        if op in ("return", "unreachable", "return_call", "return_call_indirect"):
            return None
        if op in ("try", "delegate", "rethrow", "throw"):
            raise ValueError(f"no reading of {op}")
        return state


def static_offset(address):
    """The constant part of a load's address beyond its base; ELEMENT when the address adds an
    index times 4 (an element of an array of pointers); None when it adds any other computed
    value (a vtable's slot chosen at run time, as a pointer to a virtual member is)."""
    if address[0] == "i32.add":
        a, b = children(address)
        if b[0] == "i32.const":
            return int(b[1])
        if a[0] == "i32.const":
            return int(a[1])
        if any(c[0] == "i32.shl" and children(c)[1] == ["i32.const", "2"] or
               c[0] == "i32.mul" and ["i32.const", "4"] in children(c) for c in (a, b)):
            return ELEMENT
        return None
    return 0


class CallGraph:
    def __init__(self, module):
        self.m = module
        # The trampolines: emscripten's invoke_* imports, and the functions made only to hand
        # their own first argument to one as its callee (those that split 64-bit arguments).
        # Each has the signature of its callee, which its JavaScript name spells: invoke_viji
        # calls a function of (i32, i64, i32) with no result (whose i64 the import itself takes
        # as two i32s).
        codes = {"v": (), "i": ("i32",), "j": ("i64",), "f": ("f32",), "d": ("f64",)}
        self.trampolines = {}  # name -> its callee's signature
        for name, (field, _) in module.imports.items():
            if matches("invoke_*", field):
                spelt = [codes[c] for c in field[len("invoke_"):]]
                self.trampolines[name] = (sum(spelt[1:], ()), spelt[0])
        for name, (_, body) in module.funcs.items():
            code = code_of(body)
            if len(code) == 1 and code[0][0] == "call" and \
                    unescape_name(code[0][1]) in self.trampolines and \
                    children(code[0])[:1] == [["local.get", "$0"]] and \
                    not any(n[0] in ("local.set", "local.tee") for n in walk(code)):
                self.trampolines[name] = self.trampolines[unescape_name(code[0][1])]
        # The vtables, found in the data by their layout alone: a base class's vtable may be
        # stored by no code at all (its constructor's store overwritten by the derived one's).
        low, high = min(module.memory, default=0), max(module.memory, default=0)
        words = {a: module.word(a) for a in range(low - low % 4, high, 4)}
        self.vtables = {a for a, w in words.items()
                        if w in module.table and self.looks_like_vtable(a, low, high)}
        self.slot_words, slot_addresses = {}, set()
        for vtable in self.vtables:
            address = vtable
            while module.word(address) in module.table:
                self.slot_words.setdefault(address - vtable, set()).add(module.word(address))
                slot_addresses.add(address)
                address += 4
        # A function may be called through a plain pointer when its index is a word of the
        # data (but a vtable's slot) or a constant of the code that goes somewhere as a value.
        # The linker writes a function's index only where the program holds its pointer, so a
        # constant that is only an address, an operand of arithmetic or a comparison, or a
        # call's own callee, is none; every other one counts, a number or not.
        taken = {w for a, w in words.items() if a not in slot_addresses}
        for tree in [body for _, body in module.funcs.values()] + [module.globals]:
            for node in walk(tree):
                for at, child in enumerate(children(node)):
                    if child[0] == "i32.const" and not self.not_a_value(node, at):
                        taken.add(int(child[1]) & 0xFFFFFFFF)
                    elif child[0] == "i64.const":
                        value = int(child[1]) & 0xFFFFFFFFFFFFFFFF
                        taken |= {value & 0xFFFFFFFF, value >> 32}
        self.by_type, self.plain_by_type = {}, {}
        for index, name in module.table.items():
            self.by_type.setdefault(self.sig(name), set()).add(index)
            if index in taken:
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
            values = None if name in self.dyncalls else self.local_values(name, body)
            for node in walk(body):
                if node[0] in ("call", "return_call"):
                    target = unescape_name(node[1])
                    if self.is_invoke(target) and children(node):
                        if name in self.trampolines:
                            continue  # a wrapper's callee is its caller's
                        reached = self.targets(children(node)[0], self.trampolines[target],
                                               values)
                        out |= reached
                        if target in module.funcs:
                            self.through.setdefault(target, set()).update(reached)
                    else:
                        out.add(target)
                elif node[0] in ("call_indirect", "return_call_indirect"):
                    type_node = [c for c in children(node) if c[0] == "type"][0]
                    operands = [c for c in children(node) if c[0] != "type"]
                    out |= self.targets(operands[-1], module.types[type_node[1]], values)
            self.callees[name] = out

    def not_a_value(self, parent, at):
        """Whether the `at`-th operand of `parent` is used as something other than a value
        that may be kept or called: an address, an operand of arithmetic or a comparison, a
        condition, or the callee of a call itself."""
        op = parent[0]
        operands = [c for c in children(parent) if c[0] not in ("result", "type")]
        if re.fullmatch(r"i32\.store(8|16)", op):
            return True  # too narrow to hold a pointer
        if re.fullmatch(r"[if](32|64)\.(load|store)\w*", op):
            return at == 0
        if re.fullmatch(r"i(32|64)\.(add|sub|mul|div_[su]|rem_[su]|and|or|xor|shl|shr_[su]|"
                        r"rot[lr]|eqz?|ne|[lg][te]_[su])", op):
            return True
        if op == "drop":
            return True
        if op == "br_if":
            return children(parent)[at] is operands[-1]  # its condition, not its value
        if op == "if":
            return children(parent)[at] is operands[0]
        if op in ("call", "return_call"):
            return at == 0 and unescape_name(parent[1]) in self.trampolines
        if op in ("call_indirect", "return_call_indirect"):
            return children(parent)[at] is operands[-1]
        return False

    def local_values(self, name, body):
        """The assignments reaching each local.get and the nodes they assign, for a function
        that calls through a local; the function's own name for every function else."""
        callee_locals = False
        for node in walk(body):
            if node[0] in ("call_indirect", "return_call_indirect") or (
                    node[0] in ("call", "return_call") and
                    self.is_invoke(unescape_name(node[1]))):
                operands = [c for c in children(node) if c[0] != "type"]
                callee = operands[-1] if node[0].endswith("call_indirect") else \
                    (operands or [["nop"]])[0]
                if any(n[0] == "local.get" for n in walk([callee])):
                    callee_locals = True
                    break
        if not callee_locals:
            return {}, {}
        assigned = {id(n): children(n)[0] for n in walk(body)
                    if n[0] in ("local.set", "local.tee")}
        return LocalValues(body).reach, assigned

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
        """A function loaded from `slot` words past a pointer: a vtable's function there, or
        any function whose pointer a plain field may hold."""
        key = (slot, sig)
        if key not in self.slot_cache:
            found = self.slot_words.get(slot, set()) & self.by_type.get(sig, set())
            self.slot_cache[key] = found | self.plain_by_type.get(sig, set())
        return self.slot_cache[key]

    def indices(self, expr, sig, values, seen=frozenset()):
        """The table indices `expr` may hold (any of its type where `values` is None)."""
        everything = self.by_type.get(sig, set())
        plain = self.plain_by_type.get(sig, set())
        if values is None:
            return everything
        op = expr[0]
        if op == "i32.const":
            return {int(expr[1]) & 0xFFFFFFFF}
        if op == "i32.load":
            address = children(expr)[0]
            if address[0] == "i32.const":
                # A word of the data at a known address, as a vtable's slot folded to one is,
                # unless the program has stored another pointer there since.
                word = self.m.word((int(address[1]) + offset_of(expr)) & 0xFFFFFFFF)
                return plain | ({word} if word in self.m.table else set())
            extra = static_offset(address)
            if extra is None:
                return everything
            # C++ takes no plain pointer to a virtual function: an array holds plain ones.
            return plain if extra == ELEMENT else self.at_slot(offset_of(expr) + extra, sig)
        if op == "local.get":
            reach, assigned = values
            found = set()
            for value in reach.get(id(expr), (PARAM,)):
                if value == PARAM:
                    found |= plain
                elif value != ZERO and value not in seen:
                    found |= self.indices(assigned[value], sig, values, seen | {value})
            return found
        if op == "local.tee":
            return self.indices(children(expr)[0], sig, values, seen)
        if op in ("select", "if"):
            arms = children(expr)[:2] if op == "select" else \
                [c for c in children(expr) if c[0] != "result"][1:]
            found = set()
            for arm in arms:
                found |= self.indices(arm, sig, values, seen)
            return found
        if op in ("call", "call_indirect", "global.get"):
            return plain
        return everything

    def targets(self, expr, sig, values):
        return {self.m.table[i] for i in self.indices(expr, sig, values) if i in self.m.table}

    def may_suspend(self):
        """Every function that may be on the stack while a suspending import runs."""
        patterns = SUSPENDING + (SYNCING if self.m.syncs else [])
        suspending = {n for n, (field, _) in self.m.imports.items()
                      if any(matches(p, field) or matches(p, field[1:]) for p in patterns)}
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
    return Module(parse(text), glue, SYNCING_FILE_SYSTEM.search(glue_text) is not None)


def instrumented(module):
    """The functions Asyncify instrumented: those that read its state global."""
    start = module.funcs[module.exports["asyncify_start_unwind"]][1]
    state = [n for n in walk(start) if n[0] == "global.set"][0][1]
    return {name for name, (_, body) in module.funcs.items()
            if any(n[0] == "global.get" and n[1] == state for n in walk(body))}


def symbol_names(path, module):
    """The names of `module`'s functions, from the symbol map that emscripten's --emit-symbol-map
    writes beside it: each function's index (its imports first) and name."""
    defined = list(module.funcs)
    names = {}
    with open(path, encoding="utf-8") as symbols:
        for line in symbols:
            index, _, name = line.rstrip("\n").partition(":")
            at = int(index) - len(module.imports)
            if 0 <= at < len(defined):
                names[defined[at]] = unescape_name("$" + name)
    return names


def main(argv):
    wasm = re.sub(r"\.js$", ".wasm", argv[2]) if len(argv) > 2 else ""
    if len(argv) == 4 and argv[1] == "list":
        graph = CallGraph(load(wasm, argv[2]))
        found = graph.may_suspend()
        names = sorted({listed(n) for n in found | graph.dyncalls_for(found)})
        with open(argv[3], "w", encoding="utf-8") as out:
            out.writelines(name + "\n" for name in names)
        return 0
    if len(argv) == 4 and argv[1] == "check":
        graph = CallGraph(load(wasm, argv[2]))
        found = graph.may_suspend()
        found |= graph.dyncalls_for(found)
        page_wasm = re.sub(r"\.js$", ".wasm", argv[3])
        page = load(page_wasm, argv[3])
        names = symbol_names(argv[3] + ".symbols", page)
        done = {names.get(n) for n in instrumented(page)}
        missing = sorted((found & set(names.values())) - done)
        for name in missing:
            print(f"{page_wasm}: function {name} may be on the stack at a suspension but is not "
                  "instrumented by Asyncify", file=sys.stderr)
        # The reading holds only if the two links made the same functions (but Asyncify's own).
        unknown = sorted(n for n in set(names.values()) - set(graph.m.funcs)
                         if not n.startswith("asyncify_"))
        for name in unknown:
            print(f"{page_wasm}: function {name} is not in {wasm}, whose call graph was read",
                  file=sys.stderr)
        return 1 if missing or unknown else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
