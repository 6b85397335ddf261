"""The check report read back as a browser would read it: parsed with
Python's html.parser into a small tree, and the parts the tests compare
with the CSV output taken out of it."""

import html.parser

# Elements that HTML closes by themselves.
VOID = {"meta", "br", "hr", "img", "input", "link", "col", "wbr"}


class Element:
    def __init__(self, tag, attrs, parent):
        self.tag = tag
        self.attrs = dict(attrs)
        self.parent = parent
        self.children = []  # Elements and texts

    def text(self):
        return "".join(c if isinstance(c, str) else c.text() for c in self.children)

    def elements(self):
        for child in self.children:
            if isinstance(child, Element):
                yield child
                yield from child.elements()

    def find_all(self, tag, cls=None):
        return [e for e in self.elements()
                if e.tag == tag and (cls is None or cls in e.attrs.get("class", "").split())]

    def by_id(self, ident):
        for element in self.elements():
            if element.attrs.get("id") == ident:
                return element
        return None

    def cells(self):
        return [c for c in self.children if isinstance(c, Element) and c.tag in ("td", "th")]


class TreeBuilder(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Element("#document", [], None)
        self.current = self.root
        self.start_tags = []

    def handle_starttag(self, tag, attrs):
        self.start_tags.append((tag, dict(attrs)))
        element = Element(tag, attrs, self.current)
        self.current.children.append(element)
        if tag not in VOID:
            self.current = element

    def handle_startendtag(self, tag, attrs):
        self.start_tags.append((tag, dict(attrs)))
        self.current.children.append(Element(tag, attrs, self.current))

    def handle_endtag(self, tag):
        element = self.current
        while element is not self.root and element.tag != tag:
            element = element.parent
        if element is not self.root:
            self.current = element.parent

    def handle_data(self, data):
        self.current.children.append(data)


def parse(content):
    builder = TreeBuilder()
    builder.feed(content.decode("utf-8"))
    builder.close()
    return builder


def facts(table):
    """A table of label / value rows as {label: value}."""
    result = {}
    for row in table.find_all("tr"):
        cells = row.cells()
        if len(cells) == 2:
            result[cells[0].text()] = cells[1].text()
    return result


def list_rows(table):
    """A table with a header row: its body rows as dictionaries."""
    names = [c.text() for c in table.find_all("thead")[0].find_all("tr")[0].cells()]
    return [dict(zip(names, [c.text() for c in row.cells()])) for body in table.find_all("tbody")
            for row in body.find_all("tr")]


def check_rows(page):
    """The rows of the table #rows: for each, {"line", "key", the load case
    columns by name, "angle", "status", and "global", "local", "limit",
    "ratio": {quantity: text}}, plus "exceeding": the quantities whose ratio
    cell is marked, and "status_marked"."""
    table = page.by_id("rows")
    head = [c.text() for c in table.find_all("thead")[0].find_all("tr")[0].cells()]
    label_at = head.index("")
    quantities = head[label_at + 1:]
    checked = quantities[-1:] == ["Status"]
    if checked:
        quantities = quantities[:-1]
    rows = []
    for body in table.find_all("tbody", "r"):
        parts = body.find_all("tr")
        first = parts[0].cells()
        row = {"line": int(first[0].text()), "key": first[1].text(), "angle": first[label_at - 1].text()}
        for at in range(2, label_at - 1):
            row[head[at]] = first[at].text()
        row["exceeding"] = set()
        for index, part in enumerate(parts):
            cells = part.cells()
            if index == 0:
                cells = cells[label_at:]
                if checked:
                    status = cells.pop()
                    row["status"] = status.text()
                    row["status_marked"] = "x" in status.attrs.get("class", "").split()
            name = cells[0].text()
            row[name] = dict(zip(quantities, [c.text() for c in cells[1:]]))
            if name == "ratio":
                row["exceeding"] = {q for q, c in zip(quantities, cells[1:])
                                    if "x" in c.attrs.get("class", "").split()}
        rows.append(row)
    return rows
