# The history page runs on the headless backend, which the application library
# does not bring.
target_link_libraries(${name} PRIVATE gb_pages gb_platform)
