// The makers' home page, opened by the URL button.
#pragma once

inline constexpr const char* kHomePageUrl = "https://qmz.example/";
