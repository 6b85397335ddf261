# Sourced by the benchmark scripts: their results go into bench/README.md.

# replace_readme_section README TITLE TEXT: puts TEXT, a section that starts
# with the line "## TITLE", in the place of that section of README, or adds
# it at the end.
replace_readme_section() {
    local readme=$1 title=$2 text=$3 rewritten
    rewritten=$(mktemp)
    [[ -f "$readme" ]] || printf '# Benchmarks\n' > "$readme"
    SECTION=$text TITLE="## $title" awk '
        /^## / { if (skipping) skipping = 0; if ($0 == ENVIRON["TITLE"]) { skipping = 1; replaced = 1; print ENVIRON["SECTION"]; print ""; next } }
        !skipping { print }
        END { if (!replaced) { print ""; print ENVIRON["SECTION"] } }
    ' "$readme" > "$rewritten"
    # A section that ended the file leaves one blank line too many behind it.
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$rewritten" > "$readme"
    rm -f "$rewritten"
}
