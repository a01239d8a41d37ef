"""The core's lists, read from the headers where they are tables: a row a
line, each beginning with its name in quotes, between the line that ends
"TABLE[...] = {" and the line "};" (as cmake/lists.cmake reads them)."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def table_names(header, table):
    """The names of the rows of table in header (relative to the checkout)."""
    text = open(os.path.join(ROOT, header), encoding="utf-8").read()
    head = re.search(r" " + table + r"\[[A-Z_]*\] = \{\n", text)
    if not head:
        raise SystemExit(f"{header} has no table {table}")
    body = text[head.end():text.index("\n};", head.end())]
    names = re.findall(r'^ *\{"([^"]+)"', body, re.M)
    if not names:
        raise SystemExit(f"{header}: table {table} has no rows")
    return names


ALGORITHMS = table_names("gen/gen.h", "ALGORITHMS")
ENDS = table_names("gen/gen.h", "ENDS_TABLE")
METRICS = table_names("gen/gen.h", "METRIC_TABLE")
FIELDS = table_names("gen/gen.h", "FIELD_TABLE")
SEARCHES = table_names("grid/grid.h", "SEARCH_TABLE")


def data_set_searches():
    """The searches a data set's line measures: the rows of SEARCH_TABLE whose last field,
    inDataSets, is true."""
    text = open(os.path.join(ROOT, "grid/grid.h"), encoding="utf-8").read()
    head = re.search(r" SEARCH_TABLE\[[A-Z_]*\] = \{\n", text)
    body = text[head.end():text.index("\n};", head.end())]
    return re.findall(r'^ *\{"([^"]+)".*, true\},$', body, re.M)


DATA_SET_SEARCHES = data_set_searches()
