# cmake -DIN=<source> -DOUT=<file> -DKEY_ENGINE_DATA=... [-DKEY_OPTIONS=... ...] -P SubstituteKeys.cmake
#
# Copies a data source, putting the cipher keys in place of their placeholders
# (@KEY_ENGINE_DATA@, @KEY_OPTIONS@, @KEY_PROFILES@, @KEY_RECORDS@, @KEY_HIGHSCORES@), so that
# no key is written in any data source. Other text, "@" signs included, is left as it is.
file(READ ${IN} text)
foreach(key KEY_ENGINE_DATA KEY_OPTIONS KEY_PROFILES KEY_RECORDS KEY_HIGHSCORES)
  string(REPLACE "@${key}@" "${${key}}" text "${text}")
endforeach()
file(WRITE ${OUT} "${text}")
