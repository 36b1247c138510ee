# The programs create and free a small object per cell; mimalloc does that markedly faster than
# the C library's allocator (opening, saving and printing large workbooks). Linking the shared
# library replaces malloc and free for the whole process. Sanitizer builds keep the sanitizers'
# allocator, and a machine without mimalloc builds with the C library's.
option(VELA_FAST_ALLOCATOR "Link the programs with mimalloc when it is installed" ON)

if(VELA_FAST_ALLOCATOR AND NOT VELA_SANITIZE)
  find_package(mimalloc 2.0 CONFIG QUIET)
endif()

function(vela_link_allocator target)
  if(TARGET mimalloc)
    target_link_libraries(${target} PRIVATE mimalloc)
  endif()
endfunction()
