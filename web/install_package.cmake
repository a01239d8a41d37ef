# Installs the npm package into an empty folder as a user does, offline:
# cmake -DNPM=npm -DTARBALL=labirint-VERSION.tgz -DWORK=folder -P install_package.cmake
# (npm's cache goes beside the folder, in WORK-npm-cache).
file(REMOVE_RECURSE "${WORK}" "${WORK}-npm-cache")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${TARBALL}" DESTINATION "${WORK}")
get_filename_component(name "${TARBALL}" NAME)
execute_process(COMMAND "${NPM}" install --offline --no-audit --no-fund
    --cache "${WORK}-npm-cache" "./${name}"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "npm install ./${name}: status ${status}")
endif()
