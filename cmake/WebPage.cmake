# The browser build's page: the game compiled to WebAssembly with its loader, the page around it
# (web/shell.html) and the assets packed into one file the loader unpacks at /assets. All of it
# lands in <build>/page/, which any static file server can serve.
set(page_dir ${CMAKE_BINARY_DIR}/page)
file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(crowdlock PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${page_dir})
target_link_options(crowdlock PRIVATE
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The saves live on IndexedDB, mounted by the page before the game starts.
  -lidbfs.js -sFORCE_FILESYSTEM=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  # Command-line flags come from the page's address: main is called by the page.
  -sINVOKE_RUN=0 "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS','addRunDependency','removeRunDependency']"
  # SDL's audio resumes the browser's audio context after the first gesture (the names start
  # with a dollar sign, which no link command line passes through unharmed: a file holds them).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json
  -sMINIFY_HTML=0)
# The link reads these; a change to one must relink.
set_property(TARGET crowdlock APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET crowdlock APPEND PROPERTY LINK_DEPENDS ${packed_assets})
