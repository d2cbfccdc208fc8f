# A browser without WebGL 2: the program says "Window Creation Error." under "ERROR", as it does
# where no display can be had, and ends with exit code 0 once that is read, the page offering to
# play again. Nothing is thrown on the page.
source "$(dirname "$0")/lib.sh"
page_check nowebgl
finish
