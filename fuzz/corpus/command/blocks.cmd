* control blocks
if 1
  echo yes
else
  echo no
end
foreach i 1 2 3
  if 1 > 0
  echo i
  end
  break
end
