#!/usr/bin/env python3
"""The window's page in headless Chromium, served on 127.0.0.1: the game of 41
by mouse and by keyboard, 3e4, the refusals, Clear, the tab ring, the report
copied through the browser's clipboard, the page's accessibility tree and
its live region's words after every press, and the layout's colours; then
the page opened from its folder as a file.

Usage: page_test.py PAGE_FOLDER UI_FILE [SCREENSHOT_FOLDER [DESKTOP_REPORT_PNG]]"""

import base64
import pathlib
import struct
import sys
import time
import xml.etree.ElementTree as ElementTree
import zlib

import devtools

PAGE, UI = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
SHOTS = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] else None
DESKTOP = pathlib.Path(sys.argv[4]) if len(sys.argv) > 4 else None
failures = []


class Stop(Exception):
    """A check whose failure leaves the rest of a game meaningless."""


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def design():
    """Each control's rectangle and colour as the stored design gives them."""
    controls = {}
    for widget in ElementTree.parse(UI).iter("widget"):
        rect = widget.find("property[@name='geometry']/rect")
        if rect is None or widget.get("class") == "QMainWindow":
            continue
        x, y, w, h = (int(rect.find(n).text) for n in ("x", "y", "width", "height"))
        controls[widget.get("name")] = (x, y, w, h)
    return controls


def josephus(count):
    """Who drops out, press by press, and the two left: counted on a list."""
    circle, at, order = list(range(1, count + 1)), 0, []
    while len(circle) > 2:
        at = (at + 2) % len(circle)
        order.append(circle.pop(at))
    return order, circle


def pixels(png):
    """A PNG screenshot as rows of (r, g, b)."""
    width, height = struct.unpack(">II", png[16:24])
    data, at = b"", 8
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        if kind == b"IDAT":
            data += png[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(data), width * 4, [], bytearray(width * 4)
    channels = 4 if len(raw) == height * (stride + 1) else 3
    stride = width * channels
    previous = bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


class Page:
    def __init__(self, browser, base, clipboard=True):
        self.browser, self.controls = browser, design()
        browser.call("Page.enable")
        browser.call("Runtime.enable")
        if clipboard:
            browser.call("Browser.grantPermissions", origin=base.rstrip("/"),
                         permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        start = time.monotonic()
        browser.call("Page.navigate", url=base + "index.html")
        browser.wait_for("document.getElementById('josephus-polite') !== null")
        self.load_seconds = time.monotonic() - start
        self.said = ""

    def spoken(self):
        return self.browser.evaluate("[document.getElementById('josephus-polite').textContent,"
                                     " document.getElementById('josephus-assertive').textContent]")

    def expect(self, words, urgency="polite", what=""):
        """Waits for the live region to say `words`; the words it said."""
        index = 0 if urgency == "polite" else 1
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            spoken = self.spoken()
            if spoken[index] == words and not spoken[1 - index]:
                return
            time.sleep(0.01)
        check(False, f"{what}: the live region said {spoken}, not {urgency} {words!r}")
        raise Stop(what)

    def mouse(self, kind, x, y):
        self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def click(self, name):
        x, y, w, h = self.controls[name]
        self.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x + w / 2, y=y + h / 2)
        self.mouse("mousePressed", x + w / 2, y + h / 2)
        self.mouse("mouseReleased", x + w / 2, y + h / 2)

    def key(self, key, code, vk, text="", modifiers=0, commands=()):
        params = dict(key=key, code=code, windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=modifiers)
        self.browser.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", text=text,
                          commands=list(commands), **params)
        self.browser.call("Input.dispatchKeyEvent", type="keyUp", **params)

    def tab(self, back=False):
        self.key("Tab", "Tab", 9, modifiers=8 if back else 0)

    def space(self):
        self.key(" ", "Space", 32, text=" ")

    def type(self, text):
        for c in text:
            code = f"Digit{c}" if c.isdigit() else f"Key{c.upper()}"
            self.key(c, code, ord(c.upper()), text=c)

    def select_all(self):
        self.key("a", "KeyA", 65, modifiers=2)

    def copied(self):
        """What Ctrl+C puts on the browser's clipboard."""
        self.browser.evaluate("navigator.clipboard.writeText('')", awaited=True)
        self.key("c", "KeyC", 67, modifiers=2)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            text = self.browser.evaluate("navigator.clipboard.readText()", awaited=True)
            if text:
                return text
            time.sleep(0.05)
        return ""

    def tree(self):
        """The accessibility tree's nodes that are not ignored: (role, name, value, live)."""
        nodes = []
        for node in self.browser.call("Accessibility.getFullAXTree")["nodes"]:
            if node.get("ignored"):
                continue
            live = next((p["value"]["value"] for p in node.get("properties", []) if p["name"] == "live"), None)
            nodes.append((node["role"].get("value"), node.get("name", {}).get("value", ""),
                          node.get("value", {}).get("value", ""), live))
        return nodes

    def count_box_focused(self):
        """Whether the count box wears the focus ring just inside its frame."""
        x, y, w, h = self.controls["Text2_0"]
        shot = self.screenshot("")
        return all(sum(shot[y + inset][i]) < 200 for inset in (1, 2) for i in range(x + 4, x + w - 4))

    def to_count_box(self):
        """Shift+Tab until the focus is in the count box."""
        for _ in range(8):
            if self.count_box_focused():
                return
            self.tab(back=True)
        check(False, "the count box reached by Shift+Tab")
        raise Stop("the count box")

    def list_rows(self, name):
        """The rows' words of the list named `name` in the accessibility tree."""
        nodes = {n["nodeId"]: n for n in self.browser.call("Accessibility.getFullAXTree")["nodes"]}

        def words(node):
            if node["role"].get("value") == "StaticText":
                return node.get("name", {}).get("value", "")
            return "".join(words(nodes[c]) for c in node.get("childIds", []) if c in nodes)

        for node in nodes.values():
            if node["role"].get("value") == "list" and node.get("name", {}).get("value") == name:
                return [words(nodes[c]) for c in node.get("childIds", [])
                        if c in nodes and nodes[c]["role"].get("value") == "listitem"]
        return None

    def screenshot(self, name):
        shot = self.browser.call("Page.captureScreenshot", format="png",
                                 clip=dict(x=0, y=0, width=461, height=345, scale=1))
        png = base64.b64decode(shot["data"])
        if SHOTS and name:
            SHOTS.mkdir(parents=True, exist_ok=True)
            (SHOTS / f"web-{name}.png").write_bytes(png)
        return pixels(png)


def play_41(page, press, what):
    order, left = josephus(41)
    for number, out in enumerate(order):
        press()
        page.expect(f"Отпада {out}. Остават {41 - number - 1}.", what=f"{what}, press {number + 1}")
    press()
    page.expect(f"Останалите номера в кръга са: {left[0]} {left[1]}", what=f"{what}, the report")
    return left


def by_mouse(browser, base):
    page = Page(browser, base)
    print(f"page usable {page.load_seconds:.3f} s after navigation", flush=True)
    tree = page.tree()
    names = {(role, name) for role, name, _, _ in tree}
    for caption in ("Броилка", "Чисти", "Въведи"):
        check(("button", caption) in names, f"the button {caption} in the accessibility tree")
    check(("textbox", "Брой участници в кръга:") in names, "the count box named by its label")
    check(any(role == "textbox" and name == "Брой участници в кръга:" and value == "41"
              for role, name, value, _ in tree), "the count box's 41 in the accessibility tree")
    check({"polite", "assertive"} <= {live for *_, live in tree}, "a polite and an assertive live region")
    check(not any("Screen Reader" in name for _, name, _, _ in tree), "no English in the page")
    check(browser.evaluate("document.title") == "josephus.example.org Логика - Йосиф Флавий", "the page's title")
    check(browser.evaluate("document.documentElement.lang") == "bg", "the page's language")

    check(page.list_rows("Номер") == [str(n) for n in range(1, 42)], "the survivors 1 to 41 as a list")
    # Qt's own element for the list still holds no row (the fault the page's
    # own list is for); a Qt that mirrors the rows would show them twice.
    qt_rows = browser.evaluate("(() => { for (const e of document.querySelectorAll('*')) if (e.shadowRoot) {"
                               " const list = e.shadowRoot.getElementById('Номер');"
                               " return list ? list.children.length : -1; } return -1; })()")
    check(qt_rows == 0, f"Qt's own list element found, without rows ({qt_rows})")

    layout(page.screenshot("start"), page.controls)
    left = play_41(page, lambda: page.click("Command1_0"), "by mouse")
    check(left == [16, 31], "41 leaves 16 and 31")
    check(page.list_rows("Номер") == ["16", "31"], "the survivors 16 and 31 as a list")
    tree = page.tree()
    check(any(role == "textbox" and value == "Останалите номера в кръга са: 16 31" for role, _, value, _ in tree),
          "the report readable in the description box")
    check(any(live == "polite" and name == "Останалите номера в кръга са: 16 31" for _, name, _, live in tree)
          or any(role == "StaticText" and name == "Останалите номера в кръга са: 16 31" for role, name, _, _ in tree),
          "the report's words in the live region")
    shot = page.screenshot("report")
    if DESKTOP:
        # The desktop window at the same moment, pixel by pixel: the boxes'
        # frames differ a little, the rest should not.
        desktop = pixels(DESKTOP.read_bytes())
        same = sum(all(abs(p - q) <= 24 for p, q in zip(a, b))
                   for web_row, desktop_row in zip(shot, desktop) for a, b in zip(web_row, desktop_row))
        share = same / (461 * 345)
        print(f"pixels as the desktop window's at the report: {100 * share:.1f} %", flush=True)
        check(len(desktop) == 345 and len(desktop[0]) == 461 and share >= 0.9,
              f"the page at the report laid out as the desktop window ({100 * share:.1f} % alike)")
    # The report, copied as the desktop copies it.
    page.click("Text1_0")
    page.select_all()
    copied = page.copied()
    check(copied.split() == ["Останалите", "номера", "в", "кръга", "са:", "16", "31"],
          f"the report on the clipboard: {copied!r}")
    page.click("Command1_1")
    page.expect("Кръгът е празен.", what="Clear by mouse")
    # A new circle, typed into the count box and entered by mouse.
    page.click("Text2_0")
    page.type("10")
    page.click("Command1_2")
    page.expect("В кръга има 10 участници.", what="Enter 10 by mouse")
    order, left = josephus(10)
    page.click("Command1_0")
    page.expect(f"Отпада {order[0]}. Остават 9.", what="the first press after 10")


def by_keyboard(browser, base):
    page = Page(browser, base)
    # Headless Chromium gives its page the browser's focus only once clicked:
    # until then Ctrl+C copied the page's address. The click lands on the
    # window's bare background, which takes no focus.
    page.mouse("mousePressed", 5, 340)
    page.mouse("mouseReleased", 5, 340)
    # The description box has the focus at start; the Count button is next.
    page.tab()
    play_41(page, page.space, "by keyboard")
    # The last press leaves the focus on the report.
    page.select_all()
    copied = page.copied()
    check(copied.split()[-2:] == ["16", "31"], f"the report copied by keyboard: {copied!r}")
    # The tab ring past the disabled Count button: count box, Clear.
    page.tab()
    page.tab()
    page.space()
    page.expect("Кръгът е празен.", what="Clear by keyboard")
    page.to_count_box()
    # The whole ring with Count disabled: Clear, Enter, the survivors list,
    # the description box, and the count box again.
    for _ in range(5):
        page.tab()
    check(page.count_box_focused(), "five Tabs round the ring back to the count box")
    for typed, words in (("2", "Броят трябва да е поне 3."), ("x", "Броят трябва да е число."),
                         ("9e9", "Броят трябва да е най-много 32767.")):
        page.to_count_box()
        page.select_all()
        page.type(typed)
        page.tab()
        page.tab()  # Enter
        page.space()
        page.expect(words, "assertive", what=f"Enter {typed} refused")
        tree = page.tree()
        check(any(live == "assertive" for *_, live in tree), "the refusal's region in the tree")
    page.to_count_box()
    page.select_all()
    page.type("3e4")
    page.tab()
    page.tab()
    page.space()
    page.expect("В кръга има 30000 участници.", what="Enter 3e4")
    rows = page.list_rows("Номер")
    check(rows is not None and len(rows) == 30000 and rows[-1] == "30000", "the 30,000 survivors as a list")
    page.tab(back=True)
    page.tab(back=True)
    page.tab(back=True)  # the Count button
    order, _ = josephus(30000)
    for number in range(3):
        start = time.monotonic()
        page.space()
        page.expect(f"Отпада {order[number]}. Остават {30000 - number - 1}.", what=f"3e4, press {number + 1}")
        print(f"a press with {30000 - number} in the circle: {1000 * (time.monotonic() - start):.0f} ms", flush=True)
    out = set(order[:3])
    check(page.list_rows("Номер") == [str(n) for n in range(1, 30001) if n not in out],
          "the 29,997 left as a list, row by row")


def from_folder(browser, _base):
    """The page opened from its folder, as a file: a few presses by mouse."""
    page = Page(browser, (PAGE.resolve().as_uri() + "/"), clipboard=False)
    print(f"page from its folder usable {page.load_seconds:.3f} s after navigation", flush=True)
    order, _ = josephus(41)
    for number in range(3):
        page.click("Command1_0")
        page.expect(f"Отпада {order[number]}. Остават {41 - number - 1}.", what=f"from the folder, press {number + 1}")
    # A screen reader presses a button through its page element, as a click.
    pressed = browser.evaluate("(() => { for (const e of document.querySelectorAll('*')) if (e.shadowRoot) {"
                               " const b = [...e.shadowRoot.querySelectorAll('button')]"
                               ".find(b => b.textContent === 'Броилка'); if (b) { b.click(); return true; } }"
                               " return false; })()")
    check(pressed, "the Count button's page element")
    page.expect(f"Отпада {order[3]}. Остават 37.", what="Count pressed through its page element")


def layout(shot, controls):
    """The design's colours where the design puts each control."""
    def colour(name):
        x, y, w, h = controls[name]
        return shot[y + 6][x + 6], shot[y + h - 7][x + w - 7]

    def near(a, b):
        return all(abs(p - q) <= 8 for p, q in zip(a, b))

    for name, expected in (("Command1_0", (0x80, 0xFF, 0x80)), ("Command1_1", (0xFF, 0, 0)),
                           ("Command1_2", (0xFF, 0x80, 0xFF)), ("Label1_0", (0xFF, 0xC0, 0x80)),
                           ("Label1_1", (0xFF, 0xC0, 0x80)), ("Label1_2", (0xFF, 0xC0, 0x80))):
        check(all(near(c, expected) for c in colour(name)), f"{name} in its colour where the design puts it: "
              f"{colour(name)}")
    check(near(shot[340][5], (0xC0, 0xC0, 0xFF)), f"the window's colour: {shot[340][5]}")
    check(near(shot[345 - 60][200], (0xFF, 0xFF, 0xFF)), "the description box's white face")


def main():
    with devtools.served(PAGE) as base:
        for play in (by_mouse, by_keyboard, from_folder):
            with devtools.Browser() as browser:
                print(f"== {play.__name__}", flush=True)
                try:
                    play(browser, base)
                except Stop as stop:
                    print(f"{play.__name__} stopped at {stop}", flush=True)
    print("passed" if not failures else f"{len(failures)} checks failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
