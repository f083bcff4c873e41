# The text for players is written from README.md by tools/player_text.py and
# committed: the check fails when a copy differs from what the README makes,
# and the second that a copy names a keyboard key by a controller button's
# name, or a licence the zip does not hold, or that the zip's text keeps
# what speaks of another platform.
find_program(TALMETH_PYTHON3 python3)
if(TALMETH_PYTHON3)
  add_test(NAME player-text.up-to-date
    COMMAND ${TALMETH_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/player_text.py --check)
  add_test(NAME player-text.key-names
    COMMAND ${TALMETH_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/player_text_test.py)
  set_tests_properties(player-text.up-to-date player-text.key-names PROPERTIES
    LABELS packaging ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
else()
  talmeth_missing_test_tools("the checks of the text for players" python3)
endif()
