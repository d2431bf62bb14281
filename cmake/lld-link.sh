#!/bin/sh
# The checked tree's link step: GCC's driver runs each of its steps through
# this script (its -wrapper option), which hands the link to LLVM's linker.
# Every test program and bench takes the system's whole library, and LLVM's
# linker links one in a tenth of GNU ld's time. The driver itself can only
# run the linker its build names (GNU ld), hence the wrapper.
#
# $1 is the step's program and the rest its arguments. The link step is
# collect2, whose arguments are the linker's, less the link-time optimiser's
# plugin, which LLVM's linker does not take (nothing here is built for it).
step=$1
shift
case $step in
*/collect2) ;;
*) exec "$step" "$@" ;;
esac
n=$#
while [ "$n" -gt 0 ]; do
    arg=$1
    shift
    n=$((n - 1))
    case $arg in
    -plugin) shift; n=$((n - 1)); continue ;;
    -plugin-opt=*) continue ;;
    esac
    set -- "$@" "$arg"
done
exec ld.lld "$@"
