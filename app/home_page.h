// The makers' home page, opened by the URL button: the offline page that travels with the program.
#pragma once

#include <string>

// The page's file: address, percent-encoded so that it is one word on any command line. The page is
// share/quasel/index.html beside the program's folder (bin/, as installed) or inside it (the build
// folder); the first that exists, or the installed place when neither does.
std::string HomePageUrl();
