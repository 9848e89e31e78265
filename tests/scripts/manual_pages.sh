#!/usr/bin/env bash
# The user manual's pages, read back from the PDF the build made: no page ends with a heading
# (a heading always has the start of its text below it on the same page), every heading of
# the source is found, and every picture is printed, in order, within its own chapter.
# A small manual of tall pictures, where a heading would fall at the foot of a page, is made
# and checked the same way, so the check does not hang on where the real manual's pages
# happen to break.
# Usage: manual_pages.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: manual_pages.sh BUILD_DIR}
top=$(cd "$(dirname "$0")/../.." && pwd)
make_manual=$build/tools/make_manual/make_manual
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() { # manual.md manual.pdf
    python3 - "$1" "$2" <<'EOF'
import re, subprocess, sys

source, pdf = sys.argv[1], sys.argv[2]

def plain(text):
    text = re.sub(r"!\[[^\]]*\]\([^)]*\)", "", text)
    text = re.sub(r"[*`_]", "", text)
    return " ".join(text.split())

# Headings and pictures of the source, in order; each picture belongs to the heading above it.
# A heading followed at once by a picture may end a page's text when that picture is below it.
entries = []
picture_after = {}
waiting = None
for line in open(source, encoding="utf-8"):
    m = re.match(r"^(#{1,6})\s+(.*?)\s*#*\s*$", line)
    if m:
        waiting = plain(m.group(2))
        entries.append(("heading", waiting))
        continue
    pictures = re.findall(r"!\[[^\]]*\]\(([^)]+)\)", line)
    if waiting and pictures:
        picture_after[waiting] = sum(1 for kind, _ in entries if kind == "picture")
    if line.strip():
        waiting = None
    for picture in pictures:
        entries.append(("picture", picture))
headings = {text for kind, text in entries if kind == "heading"}

info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
listing = subprocess.run(["pdfimages", "-list", pdf], capture_output=True, text=True,
                         check=True).stdout.splitlines()[2:]
printed = [int(row.split()[0]) for row in listing if row.split()[2] == "image"]
wanted = [text for kind, text in entries if kind == "picture"]
problems = []
if len(printed) != len(wanted):
    problems.append(f"{len(wanted)} pictures in the source, {len(printed)} in the PDF")

heading_page = {}
for page in range(1, pages + 1):
    text = subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                          capture_output=True, text=True, check=True).stdout
    # A heading starts at the left margin; list items (the contents) are indented.
    lines = [(" ".join(l.split()), not l[:1].isspace()) for l in text.splitlines()]
    lines = [(l, margin) for l, margin in lines if l]
    if lines and lines[-1][0] == str(page):
        lines.pop()
    else:
        problems.append(f"page {page} has no page number at its foot")
    for l, margin in lines:
        if margin and l in headings:
            heading_page.setdefault(l, page)
    if lines and lines[-1][1] and lines[-1][0] in headings:
        last = lines[-1][0]
        below = picture_after.get(last)
        if below is None or len(printed) != len(wanted) or printed[below] != page:
            problems.append(f"page {page} ends with the heading \"{last}\"")
for h in sorted(headings - heading_page.keys()):
    problems.append(f"heading \"{h}\" not found in the PDF")

if len(printed) == len(wanted):
    # A picture lies between the page of its heading and that of the next heading.
    pictures = iter(printed)
    chapter = None
    for i, (kind, text) in enumerate(entries):
        if kind == "heading":
            chapter = text
            continue
        page = next(pictures)
        start = heading_page.get(chapter, 1)
        following = [heading_page.get(t) for k, t in entries[i + 1:] if k == "heading"]
        end = following[0] if following and following[0] else pages
        if not start <= page <= end:
            problems.append(f"picture {text} printed on page {page}, outside \"{chapter}\" "
                            f"(pages {start} to {end})")

for p in problems:
    print(f"{pdf}: {p}", file=sys.stderr)
print(f"{pdf}: {pages} pages, {len(headings)} headings, {len(printed)} pictures checked")
sys.exit(1 if problems else 0)
EOF
}

# Tall pictures: the second heading of each pair lands where its picture no longer fits.
convert -size 400x800 gradient:'#cfe3f5-#6a8fb5' "$work/tall.png"
{
    echo "# Pages"
    for i in 1 2 3 4 5 6; do
        printf '\n## Chapter %s\n\n![Tall picture](tall.png)\n' "$i"
        [ "$i" != 4 ] || printf '\n## Chapter %s, continued\n\n### A section\n\n![Tall picture](tall.png)\n' "$i"
        printf '\nA line of text after the picture.\n'
    done
} >"$work/pages.md"
"$make_manual" "$work/pages.md" "$work/pages.pdf"
status=0
check "$work/pages.md" "$work/pages.pdf" || status=1
check "$top/docs/manual/manual.md" "$build/manual/LumoDexel User Manual.PDF" || status=1
exit $status
