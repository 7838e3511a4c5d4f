#!/bin/bash
# Counts the tables of up-calls of the source tree it runs in (or of the tree
# given as $1): the entries of each table and in all, and per program the
# entries it fills, those it leaves at their default and, of these, the ones
# whose default does nothing.
#
# A table is a struct named *_imports_struct or *_imports_t in a header of the
# tree; an entry is one of its function pointers (a value such as
# platform_imports.program is not counted). Its defaults are read from the
# `<struct> <name> = { ... };` definition beside it, designated
# (`.entry = default,`) or positional (matched to the fields in declaration
# order, values included).
#
# A default does nothing when it is nullptr or a routine of the defaults file
# whose body is empty or only clears what it is handed (*out = 0,
# out[k] = 0, also in a loop) and returns a literal, a named constant or one
# of its own parameters. Anything else does work: a routine defined elsewhere
# (time_sec, dialog_opensave), a body with a statement (g_done = 1), and an
# entry the table's own folder fills itself outside the defaults file
# (the platform's message box).
#
# The programs' fills: Aviora every source under sim/ (today only
# sim/start/sim_imports.cpp), each companion its apps/<name>/ folder. An entry
# counts as filled when a source assigns it (`<table>.<entry> = ...`).
#
# Usage: count_tables.sh [tree]      (-v lists the do-nothing entries too)
verbose=0
if [ "$1" = "-v" ]; then verbose=1; shift; fi
tree=${1:-.}
exec python3 - "$tree" "$verbose" <<'PY'
import os, re, sys

root = os.path.abspath(sys.argv[1])
verbose = sys.argv[2] == "1"
SKIP = {"tests", "bench", "fuzz", ".git", ".deps", "third_party", "tools"}


def sources(top, exts):
    for d, subs, files in os.walk(top):
        rel = os.path.relpath(d, root)
        first = rel.split(os.sep)[0]
        if rel == ".":
            subs[:] = [s for s in subs if s not in SKIP and not s.startswith("build")]
        for f in sorted(files):
            if f.endswith(exts):
                yield os.path.join(d, f)
        subs.sort()


def strip_comments(text):
    # Comments out, string and character literals kept whole.
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def block(text, start, open_ch="{", close_ch="}"):
    # The text between the bracket at `start` and its match.
    depth = 0
    for k in range(start, len(text)):
        if text[k] == open_ch:
            depth += 1
        elif text[k] == close_ch:
            depth -= 1
            if depth == 0:
                return text[start + 1:k], k
    raise ValueError("unbalanced")


def split_top(text, sep=","):
    parts, depth, cur = [], 0, []
    for c in text:
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        if c == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(c)
    if "".join(cur).strip():
        parts.append("".join(cur))
    return [p.strip() for p in parts if p.strip()]


# ---- the tables --------------------------------------------------------------
cpp_text = {p: strip_comments(open(p, errors="replace").read()) for p in sources(root, (".cpp", ".h"))}
tables = []  # (struct, header, fields [(name, is_pointer)])
for path, text in cpp_text.items():
    if not path.endswith(".h"):
        continue
    for m in re.finditer(r"^struct\s+([A-Za-z_0-9]*_imports(?:_struct|_t))\s*\{", text, re.M):
        body, _ = block(text, m.end() - 1)
        fields = []
        for decl in split_top(body, ";"):
            fp = re.search(r"\(\s*\*\s*([A-Za-z_0-9]+)\s*\)", decl)
            if fp:
                fields.append((fp.group(1), True))
            else:
                name = re.findall(r"([A-Za-z_][A-Za-z_0-9]*)\s*(?:\[[^\]]*\])*\s*(?:=[^=].*)?$", decl.strip())
                if name:
                    fields.append((name[-1], False))
        tables.append((m.group(1), path, fields))
tables.sort(key=lambda t: os.path.relpath(t[1], root))


def literal(expr, params):
    e = expr.strip()
    if e in params:
        return True
    if re.fullmatch(r"[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?[fFlLuU]*|0[xX][0-9a-fA-F]+[uUlL]*", e):
        return True
    if e in ("true", "false", "nullptr", "NULL", "{}") or re.fullmatch(r'"(?:[^"\\]|\\.)*"', e):
        return True
    return False


def param_names(plist):
    names = set()
    for p in split_top(plist):
        p = re.sub(r"=.*", "", p).strip()
        m = re.search(r"([A-Za-z_][A-Za-z_0-9]*)\s*(?:\[[^\]]*\])*$", p)
        if m and m.group(1) not in ("int", "float", "double", "char", "bool", "long", "void", "uint32_t",
                                    "uint64_t", "int64_t", "int32_t", "string", "auto"):
            names.add(m.group(1))
    return names


def body_does_nothing(params, body):
    # Empty, or only clearing what it is handed (*out = 0, out[k] = 0, also in
    # a loop) and returning a literal, a named constant or an argument.
    b = re.sub(r"\bfor\s*\((?:[^()]|\([^()]*\))*\)", " ", body)
    for st in b.replace("{", ";").replace("}", ";").split(";"):
        st = st.strip()
        if not st:
            continue
        r = re.fullmatch(r"return\b\s*(.*)", st, re.S)
        if r:
            e = r.group(1).strip()
            if e and not (literal(e, params) or re.fullmatch(r"[A-Z][A-Z_0-9]*", e)):
                return False
            continue
        parts = [p.strip() for p in re.split(r"(?<![=!<>])=(?!=)", st)]
        if len(parts) < 2 or not literal(parts[-1], set()):
            return False
        for t in parts[:-1]:
            m = re.fullmatch(r"\*\s*([A-Za-z_0-9]+)|([A-Za-z_0-9]+)\s*\[[^\]]*\]", t)
            if not m or (m.group(1) or m.group(2)) not in params:
                return False
    return True


def default_does_nothing(expr, text):
    e = expr.strip().lstrip("&").strip()
    if e in ("nullptr", "NULL", "0", "{}"):
        return True
    lam = re.fullmatch(r"\[[^\]]*\]\s*\((.*?)\)[^{]*\{(.*)\}", e, re.S)
    if lam:
        return body_does_nothing(param_names(lam.group(1)), lam.group(2))
    if not re.fullmatch(r"[A-Za-z_][A-Za-z_0-9:]*", e):
        return False
    name = e.split("::")[-1]
    # A definition: the name, its parameters, then (after const/noexcept) a body.
    for m in re.finditer(r"\b" + re.escape(name) + r"\s*\(", text):
        try:
            plist, close = block(text, m.end() - 1, "(", ")")
        except ValueError:
            continue
        rest = text[close + 1:]
        head = re.match(r"\s*(?:const\s*|noexcept\s*|->\s*[^{;]+)*\{", rest)
        if not head:
            continue
        body, _ = block(rest, head.end() - 1)
        return body_does_nothing(param_names(plist), body)
    return False  # defined elsewhere: it does the work it is written for


def assigned(text, var):
    # Entries of `var` a source assigns (`var.entry = x`, not `==`).
    return set(re.findall(r"\b" + re.escape(var) + r"\s*\.\s*([A-Za-z_0-9]+)\s*=(?!=)", text))


info = []  # (struct, header, var, pointer entries, set of entries whose default works)
for struct, header, fields in tables:
    folder = os.path.relpath(header, root).split(os.sep)[0]
    defs = None
    for path, text in cpp_text.items():
        m = re.search(r"^\s*" + struct + r"\s+([A-Za-z_0-9]+)\s*=\s*\{", text, re.M)
        if m:
            init, _ = block(text, m.end() - 1)
            defs = (path, m.group(1), init, text)
            break
    pointers = [f for f, p in fields if p]
    works = set()
    var = None
    if defs:
        path, var, init, text = defs
        values = {}
        pos = 0
        for item in split_top(init):
            d = re.match(r"\.\s*([A-Za-z_0-9]+)\s*=\s*(.*)$", item, re.S)
            if d:
                values[d.group(1)] = d.group(2)
                pos = [f for f, _ in fields].index(d.group(1)) + 1
            else:
                values[fields[pos][0]] = item
                pos += 1
        for f in pointers:
            if f not in values:
                print(f"note: {struct}.{f} has no default in {os.path.relpath(path, root)} (null)")
            elif not default_does_nothing(values[f], text):
                works.add(f)
        # Entries the table's own folder fills outside its defaults file.
        for p, t in cpp_text.items():
            if p != path and os.path.relpath(p, root).split(os.sep)[0] == folder:
                works |= assigned(t, var) & set(pointers)
    else:
        print(f"note: no defaults found for {struct}")
    info.append((struct, header, var, pointers, works))

print("entries per table")
total = 0
for struct, header, var, pointers, works in info:
    total += len(pointers)
    w = f"  (default does work: {', '.join(sorted(works))})" if works else ""
    print(f"  {len(pointers):4d} {struct}  [{os.path.relpath(header, root)}]{w}")
print(f"  {total:4d} entries in all, {len(info)} tables")

# ---- the programs ------------------------------------------------------------
programs = [("Aviora", "sim"), ("Geoforge", "apps/geoforge"), ("Preflighter", "apps/preflighter"),
            ("Profilor", "apps/profilor")]
print()
print(f"  {'program':12s} {'filled':>7s} {'default':>8s} {'do-nothing':>11s}   filled in")
for name, top in programs:
    texts = {p: cpp_text.get(p) or strip_comments(open(p, errors="replace").read())
             for p in sources(os.path.join(root, top), (".cpp",))}
    filled, left, idle, where, idle_list = 0, 0, 0, set(), []
    for struct, header, var, pointers, works in info:
        got = set()
        for p, t in texts.items():
            a = assigned(t, var) & set(pointers) if var else set()
            if a:
                where.add(os.path.relpath(p, root))
            got |= a
        filled += len(got)
        for f in pointers:
            if f not in got:
                left += 1
                if f not in works:
                    idle += 1
                    idle_list.append(f"{var}.{f}")
    print(f"  {name:12s} {filled:7d} {left:8d} {idle:11d}   {' '.join(sorted(where))}")
    if verbose and idle_list:
        print("      do-nothing: " + " ".join(idle_list))
PY
