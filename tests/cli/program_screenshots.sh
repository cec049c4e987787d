#!/usr/bin/env bash
# Pictures of the printed Program, to look at: the hand-made folder's twelve weeks and the large
# generated folder's, as 100 dpi PNG pages in SCREENSHOTS/program_page<N>.png and
# SCREENSHOTS/program_large_page<N>.png.
# usage: program_screenshots.sh OMBRY_CLI WRITE_PROGRAM_SAMPLE WORK SCREENSHOTS
set -euo pipefail
cli=$1 writer=$2 work=$3 shots=$4
rm -rf "$work"
mkdir -p "$work" "$shots"
rm -f "$shots"/program_page*.png "$shots"/program_large_page*.png

read -r first _ < <("$writer" "$work/sample")
"$cli" render program --data "$work/sample" --ini "$work/sample/ombry.INI" --today 250106 \
  --first-week "$first" --weeks 12 --pdf "$work/program.pdf" --dpi 300 > /dev/null
pdftoppm -r 100 -png "$work/program.pdf" "$shots/program_page"

mkdir -p "$work/large"
"$cli" generate --data "$work/large" --ini "$work/large/ombry.INI" --today 250106 > /dev/null
"$cli" render program --data "$work/large" --ini "$work/large/ombry.INI" --today 250106 \
  --first-week 1305 --weeks 12 --pdf "$work/large.pdf" --dpi 300 > /dev/null
pdftoppm -r 100 -png "$work/large.pdf" "$shots/program_large_page"

# pdftoppm numbers pages program_page-1.png (or -01 for ten pages and more): name them page1, page2 ...
for f in "$shots"/program_page-*.png "$shots"/program_large_page-*.png; do
  n=${f##*-}; n=${n%.png}; n=$((10#$n))
  mv "$f" "${f%-*}$n.png"
done
ls "$shots"/program_page1.png "$shots"/program_large_page1.png > /dev/null
