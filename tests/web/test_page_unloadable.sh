# When the page cannot have a file of its own it says so on the page, with what to do: opened
# from disk (a file:// address, whose neighbours a browser does not let it read), it names
# vesko.html and a web server; served without vesko.wasm, it names the file and the server's 404.
source "$(dirname "$0")/lib.sh"
for case in disk wasm; do
    page_check unloadable "$case"
done
finish
