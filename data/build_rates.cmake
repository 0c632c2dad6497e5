# Builds the shipped currency directory: the list of currencies CURRENCIES, with the rates of the
# Bank of Russia's rate histories RATES/XML_dynamic_*.xml added by the program's own rate import
# KVOR, written to OUT. The import must take every rate: any rate it leaves out (an unknown
# currency, a bad value) fails the build instead of shipping a directory with a hole in it.
file(GLOB files ${RATES}/XML_dynamic_*.xml)
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "No rate files in ${RATES}")
endif()
set(work ${OUT}.building)
file(COPY_FILE ${CURRENCIES} ${work})
execute_process(COMMAND ${KVOR} import-rates ${work} ${files}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
  file(REMOVE ${work})
  message(FATAL_ERROR "kvor import-rates failed (${result}):\n${errors}")
endif()
file(RENAME ${work} ${OUT})
message(STATUS "CurrencyRates.xml: ${output}")
