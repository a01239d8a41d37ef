# Runs the README's data-set examples and checks that the README shows their
# commands with what they print now, each in one code block; and that a
# line's seed survives JavaScript's JSON.parse, digit for digit:
# cmake -DEXE=labirint-gen -DREADME=README.md -DWORK=dir -P gen_readme.cmake
find_program(JQ jq)
if(NOT JQ)
  message("SKIPPED: no jq on PATH (tools/install-deps.sh installs it)")
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${README}" readme)

# Check that the README shows block, in a code block.
function(expect_block block)
  string(FIND "${readme}" "```\n${block}```\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "${README} does not show, in a code block:\n${block}")
  endif()
endfunction()

set(make --count 1000 --seed 1 --size 41x21 --jsonl mazes.jsonl)
# Streaming, a line at a time: jq -s would hold every line at once (gigabytes for a big set).
set(filter "reduce inputs as \$l (0; if \$l.figures.searches.dfs.explored >= 2 * \$l.figures.shortest then . + 1 else . end)")
execute_process(COMMAND "${EXE}" ${make} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "labirint-gen ${make}: status ${status}")
endif()
file(STRINGS "${WORK}/mazes.jsonl" lines)
list(LENGTH lines count)
execute_process(COMMAND "${JQ}" -n "${filter}" mazes.jsonl WORKING_DIRECTORY "${WORK}"
  OUTPUT_VARIABLE chosen RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "jq: status ${status}")
endif()
string(REPLACE ";" " " make "${make}")
expect_block("$ labirint-gen ${make}\n$ wc -l < mazes.jsonl\n${count}\n$ jq -n '${filter}' mazes.jsonl\n${chosen}")

# A line's maze made again from its keys: the commands run by sh, with labirint-gen on PATH,
# each printing what the README shows after it.
get_filename_component(programs "${EXE}" DIRECTORY)
set(pick "select(.seed == \"17\")")
set(options "--seed \\(.seed) --algorithm \\(.algorithm) --size \\(.size[0])x\\(.size[1])")
string(APPEND options " --braid \\(.braid) --ends \\(.ends)")
set(commands
  "jq -r '${pick} | \"${options}\"' mazes.jsonl > options.txt"
  "cat options.txt"
  "labirint-gen $(cat options.txt) -o again.txt"
  "jq -r '${pick} | .maze[]' mazes.jsonl | cmp - again.txt && echo same")
set(block "")
foreach(command IN LISTS commands)
  execute_process(COMMAND sh -c "PATH='${programs}':\"$PATH\"; ${command}"
    WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${command}: status ${status}")
  endif()
  string(APPEND block "$ ${command}\n${out}")
endforeach()
if(NOT out STREQUAL "same\n")
  message(FATAL_ERROR "the maze made again is not the line's:\n${block}")
endif()
expect_block("${block}")

# The largest seed, read by JavaScript: a string keeps its digits, as a number would not.
find_program(NODE NAMES node nodejs)
if(NOT NODE)
  message("SKIPPED: no node on PATH for the JSON.parse check (tools/install-deps.sh installs it)")
  return()
endif()
execute_process(COMMAND "${EXE}" --count 1 --seed 18446744073709551615 --size 5x5 --jsonl last.jsonl
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "labirint-gen --seed 18446744073709551615: status ${status}")
endif()
set(script [[
const line = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const seed = line.seed;
if (seed !== "18446744073709551615" || BigInt(seed) !== 2n ** 64n - 1n)
  throw new Error("the seed JSON.parse gives: " + seed);
if (String(JSON.parse(seed)) === seed)
  throw new Error("as a number the seed keeps its digits too: the check proves nothing");
console.log(seed);
]])
execute_process(COMMAND "${NODE}" -e "${script}" "${WORK}/last.jsonl"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "18446744073709551615\n")
  message(FATAL_ERROR "node: status ${status}, '${out}', ${err}")
endif()
message("README's data-set examples shown as they run; JSON.parse keeps the seed ${out}")
