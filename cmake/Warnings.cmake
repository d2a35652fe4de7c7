# Every target of ours builds warning-free with g++ and clang.
add_library(tarvo_warnings INTERFACE)
target_compile_options(tarvo_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TARVO_WERROR)
  target_compile_options(tarvo_warnings INTERFACE -Werror)
endif()
