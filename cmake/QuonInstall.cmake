# The programs tell their version (--version) from the project's.
foreach(program quon quon-check quon-solve)
  if(TARGET ${program})
    target_compile_definitions(${program} PRIVATE QUON_VERSION="${PROJECT_VERSION}")
  endif()
endforeach()
if(TARGET test_game)
  target_compile_definitions(test_game PRIVATE QUON_VERSION="${PROJECT_VERSION}")
endif()
