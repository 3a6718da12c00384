# SPDX-License-Identifier: GPL-3.0-or-later
"""vantoro-search on a private session bus, as GNOME Shell and KRunner use it: activated by
its .service file from the build tree's data directory, its interfaces' exact signatures,
the shell's rules (terms split on blanks, initial and sub-search, one meta per id, the
provider's .ini keys, the desktop entry shown by Gio.DesktopAppInfo), KRunner's Run copying
through Klipper, LaunchSearch starting the calculator, and the end after an idle time.

Usage: tst_search_bus.py SERVICE DATA_DIR
Runs itself again inside dbus-run-session with a stub `vantoro` first on PATH."""

import os
import subprocess
import sys
import tempfile
import time

BUS_NAME = "io.github.vantoro.Vantoro.SearchProvider"
GNOME_PATH = "/io/github/vantoro/Vantoro/SearchProvider"
RUNNER_PATH = "/io/github/vantoro/Vantoro/Runner"
GNOME_IFACE = "org.gnome.Shell.SearchProvider2"
RUNNER_IFACE = "org.kde.krunner1"

# The methods as GNOME Shell 43 (js/ui/remoteSearch.js) and Plasma 5.27's DBusRunner call
# them: name -> (in signature, out signature).
GNOME_METHODS = {
    "GetInitialResultSet": ("as", "as"),
    "GetSubsearchResultSet": ("asas", "as"),
    "GetResultMetas": ("as", "aa{sv}"),
    "ActivateResult": ("sasu", ""),
    "LaunchSearch": ("asu", ""),
}
RUNNER_METHODS = {
    "Actions": ("", "a(sss)"),
    "Match": ("s", "a(sssida{sv})"),
    "Run": ("ss", ""),
    "Teardown": ("", ""),
}

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def outside(service, data_dir):
    with tempfile.TemporaryDirectory(prefix="vantoro-search-test.") as tmp:
        stub_dir = os.path.join(tmp, "bin")
        os.mkdir(stub_dir)
        marker = os.path.join(tmp, "launched")
        stub = os.path.join(stub_dir, "vantoro")
        with open(stub, "w") as f:
            f.write(f'#!/bin/sh\n[ "$#" -eq 0 ] && echo launched >> "{marker}"\n')
        os.chmod(stub, 0o755)
        env = dict(os.environ)
        env["PATH"] = stub_dir + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        env["XDG_DATA_DIRS"] = data_dir
        env["XDG_DATA_HOME"] = os.path.join(tmp, "data-home")
        env["HOME"] = tmp
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        return subprocess.call(
            ["dbus-run-session", "--", sys.executable, __file__, "--inside", service, data_dir, marker], env=env
        )


def inside(service, data_dir, marker):
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def call(path, iface, method, signature, args, reply):
        params = GLib.Variant(signature, args) if signature else None
        result = bus.call_sync(
            BUS_NAME, path, iface, method, params, GLib.VariantType(reply) if reply else None,
            Gio.DBusCallFlags.NONE, 5000, None,
        )
        return result.unpack() if result is not None else None

    def daemon(method, signature=None, args=None):
        params = GLib.Variant(signature, args) if signature else None
        return bus.call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method, params, None,
            Gio.DBusCallFlags.NONE, 5000, None,
        ).unpack()

    def has_owner():
        return daemon("NameHasOwner", "(s)", (BUS_NAME,))[0]

    def wait_for(condition, seconds):
        deadline = time.monotonic() + seconds
        ctx = GLib.MainContext.default()
        while time.monotonic() < deadline:
            while ctx.pending():
                ctx.iteration(False)
            if condition():
                return True
            time.sleep(0.02)
        return condition()

    # The end after an idle time, and nothing of a query written anywhere.
    direct = subprocess.Popen([service, "--idle-exit", "300"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    check(wait_for(has_owner, 5), "started directly, the service takes its bus name")
    call(RUNNER_PATH, RUNNER_IFACE, "Match", "(s)", ("7h + 13m",), "(a(sssida{sv}))")
    try:
        output, _ = direct.communicate(timeout=5)
        check(direct.returncode == 0, "the service ends by itself after its idle time")
        check(b"7h" not in output and b"13m" not in output, "the service writes no query")
    except subprocess.TimeoutExpired:
        direct.kill()
        direct.wait()
        check(False, "the service ends by itself after its idle time")
    check(wait_for(lambda: not has_owner(), 5), "its bus name is free again")

    # The files, as the shell reads them (js/ui/remoteSearch.js).
    providers = os.path.join(data_dir, "gnome-shell", "search-providers")
    inis = [f for f in os.listdir(providers) if f.endswith(".ini")]
    check(len(inis) == 1, "one search provider file")
    keyfile = GLib.KeyFile()
    keyfile.load_from_file(os.path.join(providers, inis[0]), GLib.KeyFileFlags.NONE)
    group = "Shell Search Provider"
    check(keyfile.get_string(group, "BusName") == BUS_NAME, "the provider's BusName")
    check(keyfile.get_string(group, "ObjectPath") == GNOME_PATH, "the provider's ObjectPath")
    check(keyfile.get_string(group, "Version") == "2", "the provider's Version is 2")
    desktop_id = keyfile.get_string(group, "DesktopId")
    app = Gio.DesktopAppInfo.new(desktop_id)
    check(app is not None and app.should_show(), f"{desktop_id} is found and shown, as the shell requires")
    service_dir = os.path.join(data_dir, "dbus-1", "services")
    services = [f for f in os.listdir(service_dir) if f.endswith(".service")]
    service_file = GLib.KeyFile()
    service_file.load_from_file(os.path.join(service_dir, services[0]), GLib.KeyFileFlags.NONE)
    check(service_file.get_string("D-BUS Service", "Name") == BUS_NAME, "the .service Name is the BusName")

    # Activation by the .service file.
    check(BUS_NAME in daemon("ListActivatableNames")[0], "the bus name is activatable")
    check(not has_owner(), "nothing serves the name before the first call")
    node = Gio.DBusNodeInfo.new_for_xml(
        call(GNOME_PATH, "org.freedesktop.DBus.Introspectable", "Introspect", None, None, "(s)")[0]
    )
    check(has_owner(), "the first call activates the service")
    pid = daemon("GetConnectionUnixProcessID", "(s)", (BUS_NAME,))[0]

    def signatures(node_info, iface):
        info = node_info.lookup_interface(iface)
        if info is None:
            return {}
        return {
            m.name: ("".join(a.signature for a in m.in_args), "".join(a.signature for a in m.out_args))
            for m in info.methods
        }

    check(signatures(node, GNOME_IFACE) == GNOME_METHODS, "SearchProvider2's methods and signatures")
    runner_node = Gio.DBusNodeInfo.new_for_xml(
        call(RUNNER_PATH, "org.freedesktop.DBus.Introspectable", "Introspect", None, None, "(s)")[0]
    )
    check(signatures(runner_node, RUNNER_IFACE) == RUNNER_METHODS, "krunner1's methods and signatures")

    # GNOME: the terms as the shell splits the search text, initial and sub-search.
    def terms(text):
        text = text.strip()
        return text.split() if text else []

    def initial(text):
        return call(GNOME_PATH, GNOME_IFACE, "GetInitialResultSet", "(as)", (terms(text),), "(as)")[0]

    def subsearch(previous, text):
        return call(GNOME_PATH, GNOME_IFACE, "GetSubsearchResultSet", "(asas)", (previous, terms(text)), "(as)")[0]

    def metas(ids):
        return call(GNOME_PATH, GNOME_IFACE, "GetResultMetas", "(as)", (ids,), "(aa{sv})")[0]

    ids = initial("  1h30m   +\t45m ")
    check(ids == ["1h30m + 45m"], f"initial search answers one result ({ids})")
    found = metas(ids)
    check(len(found) == 1 and found[0].get("id") == ids[0], "one meta for the id")
    if found:
        meta = found[0]
        check(meta.get("name") == "2°15’00.00”", f"the meta's name is the result ({meta.get('name')})")
        check(meta.get("description") == "1°30’00.00” + 45’00.00” = 2°15’00.00”", "the description shows the reading")
        check(meta.get("clipboardText") == "2:15:00", "the clipboard text is the plain clock form")
    for refused in ["12:30", "16:9", "2024-01-05", "555-1234", "2+2", "hello"]:
        check(initial(refused) == [], f"no result for {refused!r}")
    previous = initial("1h30m +")
    check(previous == [], "no result while the query is unfinished")
    check(subsearch(previous, "1h30m + 45m") == ["1h30m + 45m"], "sub-search answers once the query is complete")
    check(subsearch(["1h30m + 45m"], "1h30m + 45m word") == [], "sub-search drops what no longer reads")
    several = ["1h30m + 45m", "1h / 0", "not a query", "99999:59:59 + 1"]
    found = metas(several)
    check([m.get("id") for m in found] == several, "one meta per id, in order")
    check(all(m.get("name") for m in found), "every meta has a name")
    check(found[1].get("name") == "ゼロによる割り算が実行されました" and "clipboardText" not in found[1],
          "division by zero says so and copies nothing")
    check(found[3].get("name") == "桁あふれです", "an overflow says so")

    # LaunchSearch starts the calculator.
    call(GNOME_PATH, GNOME_IFACE, "LaunchSearch", "(asu)", (terms("1h + 1h"), 0), None)
    launched = lambda n: os.path.exists(marker) and open(marker).read().count("launched") >= n
    check(wait_for(lambda: launched(1), 5), "LaunchSearch starts vantoro")
    call(GNOME_PATH, GNOME_IFACE, "ActivateResult", "(sasu)", (ids[0], terms(ids[0]), 0), None)

    # KRunner: the match, and Run copying through Klipper (a stand-in on this bus).
    matches = call(RUNNER_PATH, RUNNER_IFACE, "Match", "(s)", ("1h30m + 45m",), "(a(sssida{sv}))")[0]
    check(len(matches) == 1, "one match")
    if matches:
        mid, text, icon, kind, relevance, props = matches[0]
        check((text, kind, relevance) == ("2°15’00.00”", 100, 1.0), "an exact match with relevance 1")
        check(props.get("subtext") == "1°30’00.00” + 45’00.00” = 2°15’00.00”", "the reading as subtext")
        copied = []
        klipper_xml = """<node><interface name="org.kde.klipper.klipper">
            <method name="setClipboardContents"><arg type="s" direction="in"/></method>
            </interface></node>"""

        def on_call(conn, sender, path, iface, method, params, invocation):
            copied.append(params.unpack()[0])
            invocation.return_value(None)

        bus.register_object(
            "/klipper", Gio.DBusNodeInfo.new_for_xml(klipper_xml).interfaces[0], on_call, None, None
        )
        owned = daemon("RequestName", "(su)", ("org.kde.klipper", 4))[0]
        check(owned == 1, "the Klipper stand-in has its name")
        call(RUNNER_PATH, RUNNER_IFACE, "Run", "(ss)", (mid, ""), None)
        check(wait_for(lambda: copied == ["2:15:00"], 5), f"Run copies the clock form through Klipper ({copied})")
        call(RUNNER_PATH, RUNNER_IFACE, "Run", "(ss)", (mid, "open"), None)
        check(wait_for(lambda: launched(2), 5), "the action opens vantoro")
    actions = call(RUNNER_PATH, RUNNER_IFACE, "Actions", None, None, "(a(sss))")[0]
    check([a[1] for a in actions] == ["Open Vantoro"], "one action, Open Vantoro")
    check(call(RUNNER_PATH, RUNNER_IFACE, "Match", "(s)", ("hello",), "(a(sssida{sv}))")[0] == [],
          "no match for a word")
    call(RUNNER_PATH, RUNNER_IFACE, "Teardown", None, None, None)

    os.kill(pid, 15)
    check(wait_for(lambda: not has_owner(), 5), "the activated service ended by its process id")
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--inside":
        sys.exit(inside(*sys.argv[2:5]))
    sys.exit(outside(sys.argv[1], sys.argv[2]))
