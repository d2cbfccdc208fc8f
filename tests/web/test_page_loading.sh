# A first visit on a slow line (about 1 MB a second, nothing cached): the loading bar counts the
# module's files as well as the data against the whole known from the start, so it first moves
# before the module or any data file has come, a little at a time, never goes back, and ends at
# 100 when the start question comes.
source "$(dirname "$0")/lib.sh"
page_check loading
finish
