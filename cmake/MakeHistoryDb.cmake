# Creates the history database with its table, only when the file is missing.
if(EXISTS "${DB}")
  return()
endif()
find_program(SQLITE3_EXE sqlite3 REQUIRED)
execute_process(
  COMMAND ${SQLITE3_EXE} "${DB}"
          "CREATE TABLE T_RECORDS(DATE_TIME TEXT, DEVICE_ID TEXT, CH1 REAL, CH2 REAL, CH3 REAL, CH4 REAL)"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${DB}")
  message(FATAL_ERROR "could not create ${DB}")
endif()
