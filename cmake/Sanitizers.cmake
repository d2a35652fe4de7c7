# TARVO_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer; any undefined behaviour is fatal.
option(TARVO_SANITIZE "Build with -fsanitize=address,undefined" OFF)
if(TARVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
