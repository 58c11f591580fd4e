# cmake -DPNG=file -DWIDTH=w -DHEIGHT=h -P CheckPngSize.cmake: fails unless the PNG is w x h.
file(READ "${PNG}" header LIMIT 24 HEX)
string(SUBSTRING "${header}" 32 8 w)
string(SUBSTRING "${header}" 40 8 h)
math(EXPR w "0x${w}")
math(EXPR h "0x${h}")
if(NOT w EQUAL WIDTH OR NOT h EQUAL HEIGHT)
  message(FATAL_ERROR "${PNG} is ${w}x${h}, not ${WIDTH}x${HEIGHT}")
endif()
