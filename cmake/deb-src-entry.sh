#!/bin/sh
# Prints deb-src entries for the given archives, taken from the package sources
# under APT_DIR (normally /etc/apt): the deb822 stanzas that carry an archive,
# their types turned to deb-src, or, when there are none, the one-line "deb"
# entries that carry it, turned to "deb-src". Prints nothing when no source
# names the archives.
#
#   deb-src-entry.sh APT_DIR URI...
set -eu
apt_dir=$1
shift

stanzas() {
    for f in "$apt_dir"/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v uri="$1" 'BEGIN { RS = ""; FS = "\n" }
            {
                types = 0; carries = 0; enabled = 1
                for (i = 1; i <= NF; i++) {
                    n = split($i, w, /[ \t]+/)
                    if (w[1] == "Types:") for (j = 2; j <= n; j++) if (w[j] == "deb") types = i
                    if (w[1] == "URIs:") for (j = 2; j <= n; j++) if (w[j] == uri || w[j] == uri "/") carries = 1
                    if (w[1] == "Enabled:" && w[2] == "no") enabled = 0
                }
                if (!types || !carries || !enabled) next
                for (i = 1; i <= NF; i++) print (i == types ? "Types: deb-src" : $i)
                print ""
            }' "$f"
    done
}

# "deb [options] URI suite components"
lines() {
    for f in "$apt_dir"/sources.list "$apt_dir"/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v uri="$1" '$1 == "deb" {
            for (i = 2; i <= NF; i++) if ($i == uri || $i == uri "/") { $1 = "deb-src"; print; next } }' "$f"
    done
}

found=$(for uri in "$@"; do stanzas "$uri"; done)
[ -n "$found" ] || found=$(for uri in "$@"; do lines "$uri"; done)
[ -z "$found" ] || printf '%s\n' "$found"
