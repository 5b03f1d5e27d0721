# Warnings for our own targets; the framework's sources keep their own.
function (zlt4_enable_warnings target)
    target_compile_options (${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-cpp)
endfunction ()
