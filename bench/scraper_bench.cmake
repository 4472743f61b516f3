# The scraper benchmark compares our marker cutting with building a DOM.
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
target_link_libraries(${name} PRIVATE PkgConfig::GUMBO)
